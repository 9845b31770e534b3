// Game configuration: the level-order grammar (as a table of good and bad
// texts), remote replacement and the built-in fallback, the level ids, and
// the queries the rest of the game reads.
#include "game/Config/GameConfig.h"
#include "engine/log/Log.h"
#include "game/Level/LevelIDs.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

using GameMechBehaviours::Level::Enums::LevelIDs;
namespace Enums = GameMechBehaviours::Level::Enums;

namespace {

// Feeds level-order texts to GameConfig and reads back three parallel lists: the level, the number
// before it and the number after it, with -1 for no number. LevelOrderParser takes over a text
// whole or not at all, and LevelOrderParse then supplies the built-in order if none has been
// taken. GameConfig is static state shared by the whole process, so the fixture resets it on both
// sides of each test. The LevelIDs tests read only fixed tables and need no reset.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GameConfig::ResetToDefaults(); }
    void TearDown() override { GameConfig::ResetToDefaults(); }

    // Builds the quoted, comma-separated form the parser reads: Ca and Zz become "Ca","Zz". The
    // text being still empty marks the first token, which gets no comma.
    static std::string Quoted(std::initializer_list<const char*> tokens) {
        std::string text;
        for (const char* t : tokens)
            text += std::string(text.empty() ? "\"" : ",\"") + t + "\"";
        return text;
    }
};

// One text with the lists it must produce; the three lists have one entry per token, so they are
// of equal length.
struct GoodOrder {
    const char* Name;
    std::string Text;
    std::vector<LevelIDs> Levels;
    std::vector<int> Front;
    std::vector<int> End;
};

TEST_F(GameConfigTest, GoodLevelOrderTextsReplaceAllThreeOrders) {
    // A token is a level name with optional digits on either side: "1AEa2" gives front 1, level
    // AEa, end 2. A number is kept even if it names no micro game, as with 12, and 0 is a real
    // number, distinct from -1. Nine digits reach at most 999999999, which is below the int limit
    // of 2147483647.
    const GoodOrder cases[] = {
        {"front number", "\"3Pa\"", {LevelIDs::Pa}, {3}, {-1}},
        {"both numbers", "\"1AEa2\"", {LevelIDs::AEa}, {1}, {2}},
        {"front number naming no micro game", "\"12Ca\"", {LevelIDs::Ca}, {12}, {-1}},
        {"text after the end number is ignored", "\"Ca2x\"", {LevelIDs::Ca}, {-1}, {2}},
        {"two tokens", "\"Ca\",\"Zz\"", {LevelIDs::Ca, LevelIDs::Zz}, {-1, -1}, {-1, -1}},
        {"trailing extra quote", "\"Ca\",\"Ja\"\"", {LevelIDs::Ca, LevelIDs::Ja}, {-1, -1}, {-1, -1}},
        {"nine-digit numbers still fit",
         "\"999999999Ca999999999\"",
         {LevelIDs::Ca},
         {999999999},
         {999999999}},
        {"last member", "\"0AHz0\"", {LevelIDs::AHz}, {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this, a row that was wrongly refused would leave the lists of the row before it
        // in place.
        GameConfig::ResetToDefaults();
        engine::LogCapture log;
        EXPECT_TRUE(GameConfig::LevelOrderParser(c.Text));
        EXPECT_EQ(GameConfig::LevelOrder(), c.Levels);
        EXPECT_EQ(GameConfig::FrontMicroGameOrder(), c.Front);
        EXPECT_EQ(GameConfig::EndMicroGameOrder(), c.End);
        EXPECT_EQ(log.Count(GameConfig::LevelOrderMismatchError), 0);
    }
}

TEST_F(GameConfigTest, AnyBadTokenFailsTheWholeTextAndKeepsThePreviousOrders) {
    // The digit limit goes by length, not by value: 1234567890 would fit an int but has ten
    // digits. Several rows put a good "Ca" before the bad token, so a parser that stored tokens as
    // it read them would be caught.
    const std::pair<const char*, std::string> cases[] = {
        {"unknown game letter code", "\"Ca\",\"AIa\""},
        {"lower-case name", "\"ca\""},
        {"empty token", "\"Ca\",\"\",\"Ja\""},
        {"digits only", "\"12\""},
        {"only quotes", "\"\""},
        {"overlong front digit run", "\"1234567890Ca\""},
        {"overlong end digit run", "\"Ca99999999999999999999\""},
        {"name with a stray quote", "\"Ca\"x\"Ja\""},
        {"name with a space", "\"Ca \""},
        {"text longer than the bound", std::string(GameConfig::MaxLevelOrderTextLength + 1, 'C')},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each row starts from this known order, whose lists {Ba, Ca}, {2, -1} and {3, -1} must
        // still be there after the bad text.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"2Ba3\",\"Ca\""));
        engine::LogCapture log;
        EXPECT_FALSE(GameConfig::LevelOrderParser(text));
        // One error for the whole text, not one per bad token.
        EXPECT_EQ(log.Count(GameConfig::LevelOrderMismatchError), 1);
        EXPECT_TRUE(log.Contains(GameConfig::LevelOrderMismatchError, engine::LogLevel::Error));
        EXPECT_EQ(GameConfig::LevelOrder(), (std::vector<LevelIDs>{LevelIDs::Ba, LevelIDs::Ca}));
        EXPECT_EQ(GameConfig::FrontMicroGameOrder(), (std::vector<int>{2, -1}));
        EXPECT_EQ(GameConfig::EndMicroGameOrder(), (std::vector<int>{3, -1}));
    }
}

TEST_F(GameConfigTest, EmptyTextChangesNothingAndLogsNothing) {
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ca\""));
    engine::LogCapture log;
    // Empty text returns false just as a bad one does, but without an error, so the result alone
    // does not tell the two apart.
    EXPECT_FALSE(GameConfig::LevelOrderParser(""));
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(GameConfig::LevelOrder(), std::vector<LevelIDs>{LevelIDs::Ca});
}

TEST_F(GameConfigTest, BuiltInOrderYields73LevelsWithItsFrontNumbers) {
    // The fixture's reset left no order in place, so this call has to build it from the built-in
    // text.
    GameConfig::LevelOrderParse();
    auto order = GameConfig::LevelOrder();
    ASSERT_EQ(order.size(), 73u);
    EXPECT_EQ(std::vector<LevelIDs>(order.begin(), order.begin() + 4),
              (std::vector<LevelIDs>{LevelIDs::Ca, LevelIDs::Ja, LevelIDs::Fa, LevelIDs::Pa}));
    EXPECT_EQ(order.back(), LevelIDs::Lb);
    auto front = GameConfig::FrontMicroGameOrder();
    auto end = GameConfig::EndMicroGameOrder();
    ASSERT_EQ(front.size(), 73u);
    ASSERT_EQ(end.size(), 73u);
    EXPECT_EQ(front[3], 3); // "3Pa": Spinner before Pa
    EXPECT_EQ(front[7], 1); // "1AEa"
    EXPECT_EQ(front[0], -1);
    // No token in the built-in order has a number after its name.
    for (int e : end)
        EXPECT_EQ(e, -1);
}

TEST_F(GameConfigTest, RemoteOrderWinsOverTheBuiltInOneAndAFailedRemoteFallsBackToIt) {
    ASSERT_TRUE(GameConfig::LevelOrderParser(Quoted({"Ca", "Zz"})));
    // This must leave the two remote levels alone; going by the built-in text would make it 73.
    GameConfig::LevelOrderParse();
    EXPECT_EQ(GameConfig::LevelOrder().size(), 2u);

    // A refused text keeps the order before it, so the two-level order must go first or the
    // fallback would never be reached.
    GameConfig::ResetToDefaults();
    EXPECT_FALSE(GameConfig::LevelOrderParser(Quoted({"Ca", "AIa"})));
    GameConfig::LevelOrderParse();
    EXPECT_EQ(GameConfig::LevelOrder().size(), 73u);
}

TEST_F(GameConfigTest, MicroGameOrderLookupsOutsideTheOrderNameNone) {
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"3Ca2\",\"Ja\""));
    EXPECT_EQ(GameConfig::FrontMicroGameAt(0), 3);
    EXPECT_EQ(GameConfig::EndMicroGameAt(0), 2);
    EXPECT_EQ(GameConfig::FrontMicroGameAt(1), -1);
    // One before the start, the first index past the two entries, and one far beyond. They give
    // the same -1 as a level without a number, so a caller needs only one check.
    for (int outside : {-1, 2, 1000}) {
        EXPECT_EQ(GameConfig::FrontMicroGameAt(outside), -1);
        EXPECT_EQ(GameConfig::EndMicroGameAt(outside), -1);
    }
}

TEST_F(GameConfigTest, ListGettersReturnCopies) {
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ca\""));
    auto order = GameConfig::LevelOrder();
    // Changes only the local copy, as the size of 1 read back below shows.
    order.push_back(LevelIDs::Ja);
    auto games = GameConfig::GamesHavingTutorialHand();
    games.clear();
    EXPECT_EQ(GameConfig::LevelOrder().size(), 1u);
    EXPECT_EQ(GameConfig::GamesHavingTutorialHand(), (std::vector<std::string>{"Q", "T"}));
}

TEST_F(GameConfigTest, QueriesAnswerWithTheBuiltInTables) {
    EXPECT_FALSE(
        GameConfig::CanGameShowPrimaryMoneyBubble("AA")); // the list holds "AAa", a text no code equals
    EXPECT_TRUE(GameConfig::CanGameShowPrimaryMoneyBubble("AG"));
    EXPECT_FALSE(GameConfig::CanGameShowCollectableKeys("A"));
    EXPECT_TRUE(GameConfig::CanGameTutorialHand("Q"));
    EXPECT_EQ(GameConfig::GetMiniGameDescription("B"), "Solve The Pipes");
    // A code without a description and a code that does not exist both give empty text, so callers
    // cannot tell them apart.
    EXPECT_EQ(GameConfig::GetMiniGameDescription("A"), "");
    EXPECT_EQ(GameConfig::GetMiniGameDescription("AH"), "");
    EXPECT_EQ(GameConfig::GetMiniGameDescription("ZZZ"), "");
    EXPECT_FALSE(GameConfig::GetRewardedItemAtLevel(7).has_value());
    EXPECT_FALSE(GameConfig::GetRewardedItemAtLevel(-1).has_value());
    EXPECT_TRUE(
        std::holds_alternative<Managers::Data::NeckSlotTypes>(*GameConfig::GetRewardedItemAtLevel(6)));
    EXPECT_EQ(GameConfig::GetCompanionCostAtIndex(1), 1500);
    // Only indices 0 and 1 hold a companion. Past them the cost is -1, which a caller must not
    // take for a price.
    EXPECT_EQ(GameConfig::GetCompanionCostAtIndex(2), -1);
    EXPECT_EQ(GameConfig::GetCompanionAtIndex(0), Managers::Data::CompanionTypes::Corgi);
    EXPECT_FALSE(GameConfig::GetCompanionAtIndex(2).has_value());
    EXPECT_FALSE(GameConfig::CanShowHeavenShopMeta());
    // A game has no table until its first value is set, so callers must check for null before they
    // look up a key.
    EXPECT_EQ(GameConfig::GetMiniGameConfig(Managers::MiniGameTypes::DrawEscape), nullptr);
    GameConfig::SetMiniGameConfig(Managers::MiniGameTypes::DrawEscape, "k", "1");
    // Setting the same key again replaces its value, hence the "2" read back below.
    GameConfig::SetMiniGameConfig(Managers::MiniGameTypes::DrawEscape, "k", "2");
    ASSERT_NE(GameConfig::GetMiniGameConfig(Managers::MiniGameTypes::DrawEscape), nullptr);
    EXPECT_EQ(GameConfig::GetMiniGameConfig(Managers::MiniGameTypes::DrawEscape)->at("k"), "2");
}

TEST_F(GameConfigTest, RewardRequirementGrowsBySinglePrecisionTruncation) {
    // The amounts match 4 + 1.5 x level with the fraction dropped: level 1 gives 5.5 and so 5,
    // level 3 gives 8.5 and so 8.
    const std::pair<int, int> expected[] = {{0, 4}, {1, 5}, {2, 7}, {3, 8}, {4, 10}};
    for (auto [level, amount] : expected) {
        SCOPED_TRACE(level);
        EXPECT_EQ(GameConfig::GetCurrentRequiredLevelCompleteAmountForReward(level), amount);
    }
    // A product far outside int is clamped, not undefined.
    GameConfig::SetRequiredLCompleteAmountGrowthRateForReward(1e30f);
    // 1e30 x 1000 = 1e33 is still a finite float, so it is the conversion to int that needs the
    // clamp.
    EXPECT_EQ(GameConfig::GetCurrentRequiredLevelCompleteAmountForReward(1000),
              std::numeric_limits<int>::max());
}

TEST_F(GameConfigTest, SettersStoreWhatRemoteConfigurationGives) {
    GameConfig::SetShowHellShopMetaAfterLevel(5);
    // The setter keeps one less than it is given, so 5 reads back as 4.
    EXPECT_EQ(GameConfig::ShowHellShopMetaAfterLevel(), 4);
    int raised = 0;
    GameConfig::SensitivityChanged.Attach([&] { ++raised; });
    GameConfig::SetSensitivity(7.0f);
    // Setting 7 raises nothing while 8 raises once: the event marks a changed value, not a call to
    // the setter.
    EXPECT_EQ(raised, 0);
    GameConfig::SetSensitivity(8.0f);
    EXPECT_EQ(raised, 1);
    GameConfig::SetKeyUsingGames({"A"});
    // "A" is not among the key-using games by default, so the answer here comes from the list just
    // set.
    EXPECT_TRUE(GameConfig::CanGameShowCollectableKeys("A"));
    GameConfig::SetUseSkipFailScreen(true);
    EXPECT_TRUE(GameConfig::UseSkipFailScreen());
}

TEST(LevelIDs, NamesAndValuesFollowTheLetterCodes) {
    // A value is 100 x the game's number plus the variant's place from 0. Z is game 26, so Zz is
    // 2600 + 25 = 2625; AA follows as 27, so AAa is 2700, and AHz is 3400 + 25.
    const std::pair<const char*, int> cases[] = {{"Aa", 100},   {"Ab", 101},   {"Az", 125},
                                                 {"Ba", 200},   {"Zz", 2625},  {"AAa", 2700},
                                                 {"AGz", 3325}, {"AHa", 3400}, {"AHz", 3425}};
    for (auto [name, value] : cases) {
        SCOPED_TRACE(name);
        auto id = Enums::ParseLevelID(name);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(int(*id), value);
        EXPECT_EQ(Enums::NameOf(*id), name);
    }
    EXPECT_EQ(int(LevelIDs::Ca), 300);
    EXPECT_FALSE(Enums::ParseLevelID("AIa").has_value());
    EXPECT_FALSE(Enums::ParseLevelID("").has_value());
    // 99 lies below the first value.
    EXPECT_EQ(Enums::NameOf(LevelIDs(99)), "");
    // 126 falls in the gap between Az at 125 and Ba at 200, so a check against the lowest and
    // highest value alone would let it through.
    EXPECT_EQ(Enums::NameOf(LevelIDs(126)), "");
}

TEST(LevelIDs, All884RoundTripAndAreUnique) {
    std::set<std::string> names;
    std::set<int> values;
    const LevelIDs* all = Enums::AllLevelIDs();
    // The table comes as a bare pointer, so LevelIDCount is its only bound: 34 games, A to AH,
    // with 26 variants each make 884.
    for (int i = 0; i < Enums::LevelIDCount; ++i) {
        std::string name(Enums::NameOf(all[i]));
        ASSERT_FALSE(name.empty()) << int(all[i]);
        EXPECT_EQ(Enums::ParseLevelID(name), all[i]);
        names.insert(name);
        values.insert(int(all[i]));
    }
    // A set drops duplicates, so a full count means that no two members share a name; the next
    // line shows the same for values.
    EXPECT_EQ(names.size(), 884u);
    EXPECT_EQ(values.size(), 884u);
}

TEST(LevelIDs, GameLetterCodeDropsTheVariantLetter) {
    EXPECT_EQ(Enums::GameLetterCode(LevelIDs::Aa), "A");
    EXPECT_EQ(Enums::GameLetterCode(LevelIDs::Fb), "F");
    // Only the last letter goes, so AAb belongs to AA and not to A.
    EXPECT_EQ(Enums::GameLetterCode(LevelIDs::AAb), "AA");
    EXPECT_EQ(Enums::GameLetterCode(LevelIDs::AHz), "AH");
    // 7 is no member and has no name, so there is no last letter to cut and the code is empty.
    EXPECT_EQ(Enums::GameLetterCode(LevelIDs(7)), "");
}

} // namespace
