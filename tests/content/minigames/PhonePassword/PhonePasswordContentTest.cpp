// PhonePassword's layout file, what the loader refuses, and a template
// whose papers, solution line and switches agree with it.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/PhonePassword/PhonePasswordLayout.h"
#include "content/minigames/PhonePassword/PhonePasswordTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/PhonePasswordBehaviour.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;
namespace PPC = heist::content::phonepassword;

TEST(PhonePasswordContent, TheTemplateAgreesWithItsLayoutAndKeepsTheRestartSwitchesOff) {
    // Declared first so that it is destroyed last, after the root reference below.
    EngineHarness engine;
    content::RegisterAll();
    // The comparisons further down dereference the layout, so a file that fails to load must stop
    // the test here.
    ASSERT_TRUE(PPC::Layout().has_value()) << "the layout file loads";
    auto* registered = content::FindMiniGameContent(Managers::MiniGameTypes::PhonePassword);
    ASSERT_NE(registered, nullptr);
    EXPECT_GE(registered->LevelCount, 1);
    // Instantiates through the registry entry, which also proves that the registered name leads to
    // a template that builds.
    engine::Ref<engine::GameObject> root = engine::Instantiate(registered->Template);
    ASSERT_TRUE(root);
    auto* game = root->GetComponent<PP::PhonePasswordMinigameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    auto* line = game->_lockLineManager.Get();
    auto* pin = game->_lockPasswordManager.Get();
    ASSERT_TRUE(line && pin);
    // The game checks the player against its own copies of the pattern and PIN, so both are
    // compared with the layout file.
    EXPECT_EQ(line->SolutionSequence, PPC::Layout()->Pattern);
    EXPECT_EQ(pin->_solution, PPC::Layout()->Pin);
    EXPECT_EQ(pin->NumberIdentifiers.size(), size_t(PPC::ButtonCount));
    auto* paperPin = game->_cheatNumberPaper->GetComponentInChildren<engine::TextMesh>(true);
    ASSERT_NE(paperPin, nullptr);
    EXPECT_EQ(paperPin->Text, PPC::Layout()->Pin) << "the hint paper names the PIN";
    auto* solution = line->_solutionLine->GetComponent<PP::PhonePasswordBehaviour>();
    ASSERT_NE(solution, nullptr);
    // Equal lengths are required before the loop indexes both sequences together.
    ASSERT_EQ(solution->CirclePoints.size(), line->SolutionSequence.size());
    // Each solution value is an index into the circles. For a pattern starting 6, 3, point 0 must
    // be the transform of circle 6 and point 1 that of circle 3, so the right circles in the wrong
    // order still fail.
    for (size_t i = 0; i < solution->CirclePoints.size(); ++i)
        EXPECT_EQ(solution->CirclePoints[i].Get(),
                  line->CircleIdentifiers[size_t(line->SolutionSequence[i])]->GetTransform())
            << "the solution line runs through the pattern's circles in order";
}

// One refused layout. Name becomes the test's suffix, so it must be unique and hold only letters,
// digits or underscores. Reason is a fragment of the expected error, not its full text.
struct BadLayout {
    const char* Name;
    const char* Json;
    const char* Reason;
};

class PhonePasswordBadLayout : public ::testing::TestWithParam<BadLayout> {};

TEST_P(PhonePasswordBadLayout, IsRefusedWithTheReason) {
    auto parsed = PPC::ParsePhoneLayout(GetParam().Json, "bad.json");
    EXPECT_FALSE(parsed.Ok());
    // Joins the errors so that the reason may sit in any of them, and a failure prints the whole
    // list.
    std::string all;
    for (auto& e : parsed.Errors)
        all += e + "\n";
    // Refusal alone is not enough: a layout turned down for an unrelated fault would hide that the
    // intended check is gone.
    EXPECT_NE(all.find(GetParam().Reason), std::string::npos) << all;
}

// The object rows each spoil one field and keep the other in its usual form, so the reason can be
// tied to that field. Pattern rows keep the PIN 3719 while the circles number six, repeat 6, reach
// 9 or hold a quoted "4". PIN rows keep the pattern 6, 3, 0, 4, 2, 5, 8 and use a 0, a fifth
// digit, a letter or no PIN. The last row passes an array to test the outermost type.
INSTANTIATE_TEST_SUITE_P(
    Table, PhonePasswordBadLayout,
    ::testing::Values(
        BadLayout{"SixCircles", R"({"pattern": [6, 3, 0, 4, 2, 5], "pin": "3719"})", "7 distinct circles"},
        BadLayout{"ACircleTwice", R"({"pattern": [6, 3, 0, 4, 2, 5, 6], "pin": "3719"})",
                  "7 distinct circles"},
        BadLayout{"OffTheGrid", R"({"pattern": [6, 3, 0, 4, 2, 5, 9], "pin": "3719"})", "7 distinct circles"},
        BadLayout{"NotANumber", R"({"pattern": [6, 3, 0, "4", 2, 5, 8], "pin": "3719"})", "whole number"},
        BadLayout{"AZeroThePadLacks", R"({"pattern": [6, 3, 0, 4, 2, 5, 8], "pin": "3709"})",
                  "digits of the pad"},
        BadLayout{"FiveDigits", R"({"pattern": [6, 3, 0, 4, 2, 5, 8], "pin": "37191"})", "digits of the pad"},
        BadLayout{"Letters", R"({"pattern": [6, 3, 0, 4, 2, 5, 8], "pin": "37a9"})", "digits of the pad"},
        BadLayout{"NoPin", R"({"pattern": [6, 3, 0, 4, 2, 5, 8]})", "pin"},
        BadLayout{"NotAnObject", R"([1, 2])", "a layout is a JSON object"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace heist::testing
