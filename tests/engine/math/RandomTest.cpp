/*
 * Checks the random generator from the raw 32-bit words up: first the word sequence itself, then
 * how words become floats, integers and shapes, and how many words each call uses up. Random draws
 * from one global state shared by the whole process, so its tests seed it before drawing.
 * RandomStream objects carry their own state, so two streams built from one seed can be run side
 * by side and compared.
 */
#include "MathTestUtil.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <set>

namespace {

using engine::Random;
using engine::RandomState;
using engine::RandomStream;
using engine::Vector2;
using engine::Vector3;

// The reference PCG32 seeding (the published pcg32_srandom_r), built by hand here
// so the generator is checked against the published sequence, not against itself.
RandomState ReferenceSeed(std::uint64_t initState, std::uint64_t sequence) {
    const std::uint64_t mul = 6364136223846793005ull;
    RandomState s;
    // The increment must be odd for the generator to reach its full period; sequence 54 becomes
    // 109.
    s.inc = (sequence << 1u) | 1u;
    s.state = 0;
    // From state 0 this step just stores the increment. With seed 42 and sequence 54 the state
    // goes 0, 109, 151, and the last step then mixes the 151.
    s.state = s.state * mul + s.inc;
    s.state += initState;
    s.state = s.state * mul + s.inc;
    return s;
}

TEST(RandomStream, GeneratorIsReferencePcg32) {
    RandomStream r;
    // Setting the state directly bypasses the stream's own seeding, so a failure here points at
    // the step or the output function.
    r.SetState(ReferenceSeed(42, 54));
    // First outputs of the reference demo for seed 42, sequence 54.
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected)
        EXPECT_EQ(r.NextUInt(), e);
}

TEST(Random, SeedOneGivesPinnedDraws) {
    // Pinned so a change of generator, seeding or mapping is caught: seeded tests
    // and recorded sessions replay these exact numbers.
    Random::InitState(1);
    const std::uint32_t raw[] = {0xe2393051, 0x01112f35, 0xd3509d35, 0x0b932f4a, 0x8aa46776, 0x8c532036};
    // A stream seeded with 1 runs through the same words as the global generator after
    // InitState(1), so the raw words can be checked without using up global draws.
    RandomStream copy(1);
    for (std::uint32_t e : raw)
        EXPECT_EQ(copy.NextUInt(), e);

    const float values[] = {0.883685172f, 0.0041684513f, 0.825448871f, 0.0452145971f};
    // These four draws use raw words 1 to 4 divided by 0xffffffff: 0xe2393051 gives 0.88368.
    for (float e : values)
        EXPECT_FLOAT_EQ(Random::Value(), e);
    // Integer draws continue at raw word 5, so the order of the two loops matters. 0x8aa46776 is
    // 2326030198, and its remainder by 100 is 98; the next word gives 74 in the same way.
    const int ints[] = {98, 74, 4, 40, 95, 6};
    for (int e : ints)
        EXPECT_EQ(Random::Range(0, 100), e);
}

TEST(Random, InitStateRestartsTheSequence) {
    Random::InitState(1234);
    float a = Random::Value();
    int b = Random::Range(-50, 50);
    Random::InitState(1234);
    // Exact equality is right even for the float: the same state has to give the same bits.
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(-50, 50), b);
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(77);
    // Moves off the freshly seeded state, so that the save is taken in the middle of a sequence.
    Random::Value();
    RandomState saved = Random::State();
    float next[3] = {Random::Value(), Random::Value(), Random::Value()};
    Random::SetState(saved);
    for (float v : next)
        EXPECT_EQ(Random::Value(), v);
    // Three replayed draws have moved the generator on, while the saved copy kept its old value.
    EXPECT_NE(Random::State(), saved);
}

TEST(Random, DerivedStreamLeavesGlobalDrawsUnchanged) {
    Random::InitState(9);
    float expected[4];
    for (float& e : expected)
        e = Random::Value();

    Random::InitState(9);
    // Deriving from the same seed as the global generator is the case where shared state would
    // show most clearly. The draw right after it proves that creating the stream used no global
    // word; the later ones prove the same for 100 draws from it.
    RandomStream particles = RandomStream::Derived(9, 3);
    EXPECT_EQ(Random::Value(), expected[0]);
    for (int i = 0; i < 100; ++i)
        particles.Value();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Random::Value(), expected[i]);
}

TEST(RandomStream, DerivedStreamsAreDistinctAndRepeatable) {
    // The stream is taken by value, so the lambda advances its own copy. Comparing eight words
    // makes a chance match between different streams negligible.
    auto firstDraws = [](RandomStream r) {
        std::vector<std::uint32_t> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(r.NextUInt());
        return v;
    };
    EXPECT_EQ(firstDraws(RandomStream::Derived(5, 1)), firstDraws(RandomStream::Derived(5, 1)));
    EXPECT_NE(firstDraws(RandomStream::Derived(5, 1)), firstDraws(RandomStream::Derived(5, 2)));
    EXPECT_NE(firstDraws(RandomStream::Derived(5, 1)), firstDraws(RandomStream::Derived(6, 1)));
    // Index 0 is a derived stream like the others, not another name for the plain seed.
    EXPECT_NE(firstDraws(RandomStream::Derived(5, 0)), firstDraws(RandomStream(5)));
}

TEST(RandomStream, ValueReachesBothEnds) {
    RandomStream r;
    r.SetState({0, 1}); // all-zero state: the output is 0
    EXPECT_EQ(r.Value(), 0.0f);

    // A state whose output is 0xffffffff: rotation 0 (top five bits clear) and
    // bits 27..58 of state ^ (state >> 18) all set.
    std::uint64_t s = 0;
    // Output bit b needs state bit b to differ from bit b + 18, so working downwards means the
    // higher bit is already settled. Bits 58 to 41 end up set and 40 to 27 clear; the shifted copy
    // then fills bits 40 to 23, and the XOR is all ones over the range needed.
    for (int bit = 58; bit >= 27; --bit) {
        // Shifting a 64-bit value by 64 or more is undefined, so bits above the top are taken as
        // 0.
        std::uint64_t above = bit + 18 < 64 ? (s >> (bit + 18)) & 1u : 0u;
        if ((above ^ 1u) != 0) s |= std::uint64_t{1} << bit;
    }
    r.SetState({s, 1});
    // The top end is included, so code that scales Value() by n and truncates can get n itself.
    EXPECT_EQ(r.Value(), 1.0f);

    RandomStream many(3);
    for (int i = 0; i < 100000; ++i) {
        float v = many.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomStream, IntRangeExcludesMaxAndCoversTheRest) {
    RandomStream r(11);
    std::set<int> seen;
    // 20000 draws over seven values make a missed value practically impossible, and the fixed seed
    // gives the same outcome on each run.
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(r.Range(5, 6), 5);
}

TEST(RandomStream, IntRangeIsUnbiasedForAwkwardSpans) {
    // Span 3 * 2^30: plain modulo would put half of all draws in the lowest third.
    RandomStream r(2024);
    // The span is 3221225472, more than an int can hold, so subtracting the ends as signed ints
    // would overflow.
    const int min = INT_MIN, max = 1 << 30; // max - min = 3 * 2^30
    const int lowThirdEnd = -(1 << 30);
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        int v = r.Range(min, max);
        ASSERT_LT(v, max);
        if (v < lowThirdEnd) ++low;
    }
    // The standard deviation of this share is about 0.003, so 0.02 leaves ample room for chance
    // while a biased result near 0.5 still fails clearly.
    EXPECT_NEAR(double(low) / n, 1.0 / 3.0, 0.02);
}

TEST(RandomStream, EmptyOrReversedIntRangeReturnsMinWithoutADraw) {
    RandomStream r(8);
    RandomState before = r.State();
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed integer ends are treated as empty and give the first argument, not the smaller one.
    // Float ranges differ: they accept either order.
    EXPECT_EQ(r.Range(5, -2), 5);
    EXPECT_EQ(r.RangeInclusive(5, 4), 5);
    // An unchanged state is the proof that no word was drawn.
    EXPECT_EQ(r.State(), before);
}

TEST(RandomStream, RangeInclusiveReachesMax) {
    RandomStream r(4);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(r.RangeInclusive(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    RandomStream full(4);
    // The span is 2^32, which wraps to 0 in 32 bits. Any int is a valid result, so only completing
    // the call is tested.
    full.RangeInclusive(INT_MIN, INT_MAX); // whole int span: must not divide by zero
    RandomStream a(6), b(6);
    // Equal seeds make this a draw-for-draw comparison: an inclusive range is the half-open one
    // with max raised by one.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.RangeInclusive(-10, 10), b.Range(-10, 11));
}

TEST(RandomStream, FloatRangeAcceptsReversedEnds) {
    RandomStream r(21);
    for (int i = 0; i < 5000; ++i) {
        float v = r.Range(10.0f, 2.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 10.0f);
    }
    RandomStream a(5), b(5);
    // Pins the mapping as min + (max - min) * value. With the ends reversed the same formula gives
    // 10 - 8 * value, which stays between 2 and 10.
    EXPECT_FLOAT_EQ(a.Range(2.0f, 10.0f), 2.0f + 8.0f * b.Value());
}

// The number of words a call uses is part of its contract: one extra draw would shift every later
// value in a seeded run.
TEST(RandomStream, EachFunctionTakesItsDocumentedDraws) {
    struct Case {
        const char* name;
        std::function<void(RandomStream&)> call;
        int draws;
    };
    const Case cases[] = {
        {"Value", [](RandomStream& r) { r.Value(); }, 1},
        {"Range float", [](RandomStream& r) { r.Range(0.0f, 5.0f); }, 1},
        {"Range int", [](RandomStream& r) { r.Range(0, 10); }, 1},
        {"Range int empty", [](RandomStream& r) { r.Range(3, 3); }, 0},
        {"RangeInclusive", [](RandomStream& r) { r.RangeInclusive(0, 10); }, 1},
        {"Chance", [](RandomStream& r) { r.Chance(0.5f); }, 1},
        {"OnUnitCircle", [](RandomStream& r) { r.OnUnitCircle(); }, 1},
        {"InsideUnitCircle", [](RandomStream& r) { r.InsideUnitCircle(); }, 2},
        {"OnUnitSphere", [](RandomStream& r) { r.OnUnitSphere(); }, 2},
        {"InsideUnitSphere", [](RandomStream& r) { r.InsideUnitSphere(); }, 3},
        {"RotationUniform", [](RandomStream& r) { r.RotationUniform(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both streams start equal, and the second is stepped the listed number of times. The
        // states match only if the call advanced the generator by exactly that many words.
        RandomStream used(31), counted(31);
        c.call(used);
        for (int i = 0; i < c.draws; ++i)
            counted.NextUInt();
        EXPECT_EQ(used.State(), counted.State());
    }
}

TEST(RandomStream, ShapesStayInsideTheirBounds) {
    RandomStream r(99);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(r.InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(r.OnUnitCircle().Magnitude(), 1.0f, 1e-5f);
        engine::Quaternion q = r.RotationUniform();
        // The dot product of a quaternion with itself is its squared length, so this checks for
        // unit length without a square root.
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Uniform on the sphere: the mean direction is near zero.
    Vector3 sum;
    for (int i = 0; i < 20000; ++i)
        sum += r.OnUnitSphere();
    // For 20000 independent unit vectors the mean has a typical length of 1 / sqrt(20000), about
    // 0.007, so 0.03 allows for chance but catches a lopsided distribution.
    EXPECT_LT((sum / 20000.0f).Magnitude(), 0.03f);
}

} // namespace
