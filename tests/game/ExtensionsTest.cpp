// The toolbox: random picks from the seeded stream, conversions that skip
// what is not a number, letter-code arithmetic and the line smoother.
#include "game/Utilities/Extensions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/LineSmoother.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

using Utilities::Extensions;

namespace {

// Runs the static helpers of Extensions on small lists with known answers, and LineSmoother on
// short lines. The fixture restarts the shared random stream before each test, so random picks
// come out the same on every run. Tests of random picks therefore check what holds for any draw,
// such as which items can appear, rather than one exact sequence. The line tests draw nothing at
// random and go without the fixture.
class ExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(7); }
};

TEST_F(ExtensionsTest, PickingFromAnEmptyListLogsAndGivesTheEmptyValue) {
    std::vector<int> empty;
    engine::LogCapture log;
    EXPECT_EQ(Extensions::PickRandom(empty, true), 0);
    EXPECT_EQ(Extensions::PickRandom(empty, false,
                                     Extensions::WeightFunction<int>([](const int&) { return 1.0f; })),
              0);
    // One message from the removing pick and one from the weighted pick, both made since the
    // capture began.
    EXPECT_EQ(log.Count("PickRandom() --> There is no item in the list!"), 2);
    // Every valid index is 0 or more, so -1 can tell the caller that nothing was picked.
    EXPECT_EQ(Extensions::PickRandomIndexWithProbability(
                  empty, Extensions::WeightFunction<int>([](const int&) { return 1.0f; })),
              -1);
    std::vector<std::string> names;
    EXPECT_EQ(Extensions::Min(names, [](const std::string& s) { return s.size(); }), "");
    EXPECT_TRUE(log.Contains("Min --> There is no item in the list!", engine::LogLevel::Error));
}

TEST_F(ExtensionsTest, PickingWithRemovalShrinksTheList) {
    std::vector<int> items{1, 2, 3};
    std::set<int> picked;
    for (int i = 0; i < 3; ++i)
        picked.insert(Extensions::PickRandom(items, true));
    // Three picks empty a list of three, and the set below shows that no item came twice.
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));
}

TEST_F(ExtensionsTest, WeightedPicksFollowTheWeights) {
    // Only index 2 carries weight, so a single pick of 0 or 1 in the 50 draws would show a zero
    // weight winning.
    std::vector<float> weights{0, 0, 5};
    Extensions::WeightFunction<float> self = [](const float& w) { return w; };
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Extensions::PickRandomIndexWithProbability(weights, self), 2);
    // All zero (and nonsense weights, which count as zero): any index, uniformly.
    std::vector<float> zeros{0, -3, 0, std::numeric_limits<float>::quiet_NaN()};
    std::set<int> seen;
    // With four equally likely indices, the chance that 200 draws miss one is around 1 in 10^25.
    for (int i = 0; i < 200; ++i)
        seen.insert(Extensions::PickRandomIndexWithProbability(zeros, self));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(ExtensionsTest, NoRepeatPicksAreAShuffleBag) {
    const std::vector<int> original{1, 2, 3};
    // The caller owns the bag and must pass the same one each time, as it carries what is still to
    // be drawn from one call to the next.
    std::vector<int> bag;
    std::vector<int> round;
    for (int i = 0; i < 3; ++i)
        round.push_back(Extensions::PickRandomNoRepeat(original, bag));
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, original);
    // Twenty picks outlast the three-item bag many times over, so the excluded 3 has to stay out
    // after each refill too.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(Extensions::PickRandomNoRepeat(original, bag, {3}), 3);
}

TEST_F(ExtensionsTest, RandomElementsAreDistinctAndAtMostTheList) {
    const std::vector<int> list{4, 5, 6};
    auto all = Extensions::GetRandomElements(list, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    EXPECT_EQ(Extensions::GetRandomElements(list, 2).size(), 2u);
    // A negative count must not turn into a huge unsigned one.
    EXPECT_TRUE(Extensions::GetRandomElements(list, -1).empty());
}

TEST_F(ExtensionsTest, ConversionsSkipWhatIsNotANumber) {
    // Bad entries are dropped, not replaced by 0, so the result can be shorter than the input and
    // its positions need not match.
    EXPECT_EQ(Extensions::ParseStringListValuesToInts({"1", "", "0"}), (std::vector<int>{1, 0}));
    // The whole text has to be a number that fits an int: "3.5" is not cut to 3, and a leading
    // space is enough to refuse " 7".
    EXPECT_EQ(Extensions::ParseStringListValuesToInts({"-4", "+2", "x", "3.5", "99999999999", " 7"}),
              (std::vector<int>{-4, 2}));
    EXPECT_EQ(Extensions::ParseStringListValuesToFloats({"1.5", "-2", "abc", "", "1e3"}),
              (std::vector<float>{1.5f, -2.0f, 1000.0f}));
    enum class E { A = 0, B = 1, C = 7 };
    // Conversion goes by value, not by position, so 7 gives C although C is the third member.
    EXPECT_EQ(Extensions::ConvertIntegerListValuesToEnum<E>({1, 7, 0}), (std::vector<E>{E::B, E::C, E::A}));
    EXPECT_EQ(Extensions::ConvertListValuesToInt<E>({E::C, E::A}), (std::vector<int>{7, 0}));
}

TEST_F(ExtensionsTest, LetterCodeAdditionCountsInBijectiveBase26) {
    // A to Z count as 1 to 26 and there is no zero digit: Z + 27 = 53 = 2 x 26 + 1, which is BA.
    // Empty text counts as 0. An amount of zero or less, or text with anything but capitals, comes
    // back unchanged.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"AG", 1, "AH"}, {"Z", 1, "AA"}, {"AZ", 1, "BA"}, {"ZZ", 1, "AAA"}, {"Z", 27, "BA"},
        {"A", 0, "A"},   {"A", -5, "A"}, {"a1", 3, "a1"}, {"", 1, "A"},
    };
    for (auto [source, amount, expected] : cases) {
        SCOPED_TRACE(std::string(source) + "+" + std::to_string(amount));
        EXPECT_EQ(Extensions::UpperCaseAlphabeticAddition(source, amount), expected);
    }
}

TEST_F(ExtensionsTest, QueueAndListHelpers) {
    std::deque<int> q{3};
    Extensions::AddRange(q, std::vector<int>{4, 5});
    // The added range keeps its own order, so 1 still comes before 2.
    Extensions::PutFront(q, std::vector<int>{1, 2});
    Extensions::PutFront(q, 0);
    EXPECT_EQ(q, (std::deque<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Extensions::CountOf("a,b,,c", ','), 3);
    std::vector<int> list{1, 2};
    int calls = 0;
    // push_back may move the elements, so the helper has to index the list afresh at each step; a
    // held iterator would dangle.
    Extensions::DoForAll(list, [&](int& v) {
        ++calls;
        list.push_back(v); // the count is taken once, at the start
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Extensions::XY_TO_XZ(engine::Vector2(1, 2)), engine::Vector3(1, 0, 2));
    EXPECT_EQ(Extensions::Min(std::vector<int>{5, 2, 2, 9}, [](int v) { return v; }), 2);
}

TEST(LineSmootherTest, NeighboursFarApartGetEvenlySpacedPointsOnACurve) {
    std::vector<engine::Vector3> two{{0, 0, 0}, {10, 0, 0}};
    auto dense = LineSmoother::SmoothLine(two, 2.0f);
    // A distance of 10 in segments of 2 makes 5 segments, hence 6 points.
    ASSERT_EQ(dense.size(), 6u);
    EXPECT_EQ(dense.front(), two.front());
    EXPECT_EQ(dense.back(), two.back());
    for (size_t i = 1; i < dense.size(); ++i)
        EXPECT_GT(dense[i].x, dense[i - 1].x);
    // 10 / 6 is cut down to one segment, so no point is added.
    EXPECT_EQ(LineSmoother::SmoothLine(two, 6.0f).size(), 2u);
    // Every input point stays, and bad segment sizes keep the input as it is.
    std::vector<engine::Vector3> wave{{0, 0, 0}, {4, 3, 0}, {8, -3, 0}, {12, 0, 0}};
    auto smooth = LineSmoother::SmoothLine(wave, 1.0f);
    for (auto& p : wave)
        EXPECT_NE(std::find(smooth.begin(), smooth.end(), p), smooth.end());
    EXPECT_EQ(LineSmoother::SmoothLine(wave, 0.0f).size(), wave.size());
    EXPECT_EQ(LineSmoother::SmoothLine(wave, -1.0f).size(), wave.size());
    EXPECT_TRUE(LineSmoother::SmoothLine({}, 1.0f).empty());
}

} // namespace
