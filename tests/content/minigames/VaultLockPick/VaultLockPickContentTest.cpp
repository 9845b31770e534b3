// VaultLockPick's level files and what the loader refuses.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickLevelData.h"
#include "content/minigames/VaultLockPick/VaultLockPickTemplates.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
namespace VLC = heist::content::vaultlockpick;

// Checks VaultLockPick's level data from two sides. The first test takes the shipped files as
// loaded, wants four numbers in place order in each level, and compares the registered level count
// with the parsed one. The parameterised test feeds broken JSON texts to ParseVaultLevel and wants
// a refusal that names both the fault and the file. No scene or engine harness is started; only
// the data code runs.
TEST(VaultLockPickContent, EveryLevelFileLoadsWithOneNumberForEachPlace) {
    ASSERT_EQ(VLC::Levels().size(), VLC::LevelFiles().size()) << "a level file did not load (see the log)";
    ASSERT_FALSE(VLC::Levels().empty());
    // Gathered over all levels, so one number above 359 degrees in any file is enough; 359.5
    // counts, while a number at exactly 0 does not.
    bool acrossZero = false;
    for (auto& level : VLC::Levels()) {
        auto ordered = level.InPlaceOrder();
        ASSERT_EQ(ordered.size(), 4u) << level.Name;
        // Index 0 must hold place 1 and index 3 place 4, so a missing, repeated or misordered
        // place fails here. The size assertion above keeps the indexing in range.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ordered[size_t(i)].Place, VL::PasswordPlace(i + 1)) << level.Name;
        for (auto& n : level.Numbers)
            acrossZero |= n.Angle > 359.0f;
    }
    EXPECT_TRUE(acrossZero) << "one digit stands just short of a full turn";
    // Registration runs before the lookup below, and the registered count has to follow the parsed
    // levels, so adding a file needs no new number here.
    content::RegisterAll();
    auto* registered = content::FindMiniGameContent(Managers::MiniGameTypes::VaultLockPick);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->LevelCount, int(VLC::Levels().size()));
}

// One row of the table. Name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. Reason is a piece of the expected error, not its whole text.
struct BadLevel {
    const char* Name;
    const char* Json;
    const char* Reason;
};

class VaultLockPickBadLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(VaultLockPickBadLevel, IsRefusedWithTheReason) {
    auto parsed = VLC::ParseVaultLevel(GetParam().Json, "bad.json");
    EXPECT_FALSE(parsed.Ok());
    // The errors are joined first, so the reason and the file name may stand in different entries
    // and a failure prints the whole list.
    std::string all;
    for (auto& e : parsed.Errors)
        all += e + "\n";
    EXPECT_NE(all.find(GetParam().Reason), std::string::npos) << all;
    EXPECT_NE(all.find("bad.json"), std::string::npos) << "errors name the file";
}

// Adjacent string literals join at compile time, so a row writes only the number objects and the
// macro wraps them in a named level with a numbers array.
#define VAULT_NUMBERS(...) R"({"name": "x", "numbers": [)" __VA_ARGS__ "]}"
// Digits are marked 36 degrees apart: 1 at 36, 3 at 108, 5 at 180. Digit 1 at 90 is therefore off
// its mark, and digit 0 at 360 is refused although it points the same way as 0. The lambda at the
// end names the cases, as in IsRefusedWithTheReason/MissingPlace.
INSTANTIATE_TEST_SUITE_P(
    Table, VaultLockPickBadLevel,
    ::testing::Values(
        BadLevel{"MissingPlace", VAULT_NUMBERS(R"({"place": "First", "digit": 1, "angle": 36},
                                  {"place": "Third", "digit": 3, "angle": 108},
                                  {"place": "Fourth", "digit": 5, "angle": 180})"),
                 "no number for the Second place"},
        BadLevel{"TwiceTheSamePlace", VAULT_NUMBERS(R"({"place": "First", "digit": 1, "angle": 36},
                                  {"place": "First", "digit": 2, "angle": 72},
                                  {"place": "Third", "digit": 3, "angle": 108},
                                  {"place": "Fourth", "digit": 5, "angle": 180})"),
                 "a second number for the First place"},
        BadLevel{"UnknownPlace", VAULT_NUMBERS(R"({"place": "Fifth", "digit": 1, "angle": 36})"),
                 "\"Fifth\" is not one of"},
        BadLevel{"NoneIsNoPlace", VAULT_NUMBERS(R"({"place": "None", "digit": 1, "angle": 36})"),
                 "\"None\" is not one of"},
        BadLevel{"DigitOutOfRange", VAULT_NUMBERS(R"({"place": "First", "digit": 10, "angle": 0})"), "digit"},
        BadLevel{"AngleOffItsMark", VAULT_NUMBERS(R"({"place": "First", "digit": 1, "angle": 90})"),
                 "is not at the mark of digit 1"},
        BadLevel{"AFullTurn", VAULT_NUMBERS(R"({"place": "First", "digit": 0, "angle": 360})"), "angle"},
        BadLevel{"SamePlaceTwiceInARow", VAULT_NUMBERS(R"({"place": "First", "digit": 1, "angle": 36},
                                  {"place": "Second", "digit": 1, "angle": 37},
                                  {"place": "Third", "digit": 3, "angle": 108},
                                  {"place": "Fourth", "digit": 5, "angle": 180})"),
                 "the First and Second places stand together"},
        BadLevel{"NoNumbers", R"({"name": "x", "numbers": []})", "numbers"}, BadLevel{"NotJson", "{", ""}),
    [](const auto& info) { return std::string(info.param.Name); });
#undef VAULT_NUMBERS

} // namespace
} // namespace heist::testing
