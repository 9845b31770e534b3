// The authored levels and templates of both sets: every level loads and can
// be lost by holding on; bad level files are refused with a reason; the data
// set has a thief for every rewarded skin; the flags the runner reads are off.
#include "content/minigames/StealData/StealDataLevelFile.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/StealData/StealData_Bar.h"
#include "minigames/StealData/StealData_Thief.h"
#include "tests/content/minigames/StealData/StealDataContentFixture.h"

namespace heist::testing {
namespace {

namespace SD = heist::content::stealdata;

// Each set must hold exactly two levels, which the play test below relies on for its indices 0 and
// 1. The last check compares the earliest full bar with the end of the first look: 5 units of 1 s
// with a 0.3 s look give 5.5 > 3.3 and pass, while 3 units of 0.9 s give 3.2 and fail, because
// holding on could win.
TEST(StealDataLevels, EveryAuthoredLevelLoadsWithUnitsAndATimeForEach) {
    for (auto* levels : {&SD::DataLevels(), &SD::DiamondLevels()}) {
        ASSERT_EQ(levels->size(), 2u);
        for (auto& level : *levels) {
            EXPECT_GE(level.Units, 1) << level.Name;
            EXPECT_GT(level.UnitSeconds, 0.0f) << level.Name;
            // Holding through the first look (3 s in, grace after) must lose: the level teaches the look.
            EXPECT_GT(0.5f + level.UnitSeconds * float(level.Units), 3.0f + level.LookingDuration)
                << level.Name;
        }
    }
}

TEST(StealDataLevels, BadFilesAreRefusedWithTheirPathAndReason) {
    struct Case {
        const char* Text;
        // Text the first error must contain: the offending field, the expected kind of value, or
        // the file name.
        const char* Names;
    };
    // Each entry breaks one thing: a zero count, a zero duration, a missing field, an array at the
    // top, and JSON cut off before a value, which can only be recognised by its file name.
    const Case cases[] = {
        {R"({"name": "x", "units": 0, "unitSeconds": 1, "lookingDuration": 0.3, "minSafeDelay": 1,
             "minWarningDelay": 1, "seed": 1})",
         "units"},
        {R"({"name": "x", "units": 3, "unitSeconds": 0, "lookingDuration": 0.3, "minSafeDelay": 1,
             "minWarningDelay": 1, "seed": 1})",
         "unitSeconds"},
        {R"({"name": "x", "units": 3, "unitSeconds": 1, "minSafeDelay": 1, "minWarningDelay": 1, "seed": 1})",
         "lookingDuration"},
        {R"([1, 2])", "object"},
        {R"({"name": )", "bad.json"},
    };
    for (const Case& c : cases) {
        auto parsed = SD::ParseLevel(c.Text, "bad.json");
        EXPECT_FALSE(parsed.Ok()) << c.Text;
        ASSERT_FALSE(parsed.Errors.empty());
        // The search is case-sensitive, so a message naming only "unitSeconds" does not pass for
        // "units".
        EXPECT_NE(parsed.Errors[0].find(c.Names), std::string::npos) << parsed.Errors[0];
    }
    EXPECT_FALSE(SD::LoadLevelList({}).Ok()) << "an empty level list is an error";
}

using StealDataTemplate = StealDataContentFixture;

TEST_F(StealDataTemplate, TheDataSetHasAThiefPerRewardedSkinAndTheRunnerFlagsAreOff) {
    for (const char* name : {SD::DataTemplateName, SD::DiamondsTemplateName}) {
        SCOPED_TRACE(name);
        Start(name, 0);
        EXPECT_FALSE(Game()->HideRestartButton());
        EXPECT_FALSE(Game()->HasOwnRestartSystem());
        EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
        // Compares addresses, not text. It works because name was copied from this same constant
        // in the loop's list.
        if (name == SD::DataTemplateName) {
            // The manager is created only to read its item count, so adding a rewarded skin
            // without a matching thief fails here.
            EXPECT_EQ(int(Level()->_thiefs.size()), engine::GameObject::Create("Rewarded")
                                                        ->AddComponent<Managers::RewardedObjectManager>()
                                                        ->GetItemCount(Managers::MiniGameTypes::StealData));
        }
        ASSERT_NE(Level()->Thief(), nullptr);
        ASSERT_NE(Level()->Thief()->_bar.Get(), nullptr);
        EXPECT_EQ(Level()->Thief()->_bar->UnitCount(), 5);
        // Ending each pass with a fresh SetUp gives the next template a clean start and leaves
        // GoogleTest's own TearDown something to tear down.
        TearDown();
        SetUp();
    }
}

// Eight plays in all: two templates, two levels, and a win and a loss for each.
TEST_F(StealDataTemplate, EveryLevelIsWonByItsScriptAndLostByHoldingOn) {
    for (const char* name : {SD::DataTemplateName, SD::DiamondsTemplateName})
        for (int level = 0; level < 2; ++level)
            for (bool win : {true, false}) {
                SCOPED_TRACE(std::string(name) + " level " + std::to_string(level) +
                             (win ? " win" : " lose"));
                Start(name, level);
                ASSERT_TRUE(Play(win, [&] { return Game()->HasOutcome(); }));
                EXPECT_EQ(Game()->Won(), win);
                TearDown();
                SetUp();
            }
}

TEST_F(StealDataTemplate, TheBarShinesWhileFillingAndFlashesFullAndTheSceneShowsTheOutcome) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "busted");
        Start(SD::DataTemplateName, 0);
        auto* bar = Level()->Thief()->_bar.Get();
        ASSERT_NE(bar->_animator.Get(), nullptr);
        ASSERT_NE(Game()->_animator.Get(), nullptr);
        bool shone = false;
        // The stop condition doubles as a probe on every step. The result is accumulated because
        // the bar may have left its filling state by the time the outcome is known.
        ASSERT_TRUE(Play(win, [&] {
            shone |= bar->IsFilling() && bar->_animator->GetCurrentAnimatorStateInfo(0).IsName("Filling");
            return Game()->HasOutcome();
        }));
        // The outcome is known before its animation has played, so the scene gets time to scale
        // the sign up before the scales are read.
        _engine->Seconds(0.7);
        EXPECT_TRUE(shone) << "the shine runs while the data flows";
        auto* scene = Game()->_animator->GetGameObject()->GetTransform();
        EXPECT_TRUE(Game()->_animator->GetCurrentAnimatorStateInfo(0).IsName(win ? "Win" : "Fail"));
        EXPECT_GT(scene->Find(win ? "Tick" : "Alarm")->LocalScale().x, 0.5f) << "the outcome shows";
        // The opposite sign has to stay fully hidden, so a scene that shows both fails in either
        // pass.
        EXPECT_FLOAT_EQ(scene->Find(win ? "Alarm" : "Tick")->LocalScale().x, 0.0f);
        // Only a won play has filled the bar; a busted one stops short of the full state.
        if (win) {
            EXPECT_TRUE(bar->_animator->GetCurrentAnimatorStateInfo(0).IsName("Full"));
        }
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace heist::testing
