// The authored detector minigames: what the templates and level files must
// hold so that no level soft-locks, the level files' errors, and each
// level played alone by the scripted player.
#include "content/MiniGameContent.h"
#include "content/minigames/DiamondDetector/DiamondDetectorLevelData.h"
#include "engine/input/EventSystem.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DiamondDetector/ColorBar.h"
#include "minigames/DiamondDetector/DetectableObject.h"
#include "minigames/DiamondDetector/DiamondDetectorInputManager.h"
#include "minigames/DiamondDetector/VaultBox.h"
#include "tests/content/minigames/DiamondDetector/DiamondDetectorContentFixture.h"
#include "tests/content/minigames/PassingBubble.h"

namespace heist::testing {
namespace {

// One detector kind: the template to build, the type it must report, and whether it is the Krovax
// variant, which has a fail screen and its own manager class.
struct Kind {
    const char* Template;
    Managers::MiniGameTypes Type;
    bool Variant;
};
const Kind Kinds[] = {{DDC::DiamondDetectorTemplateName, Managers::MiniGameTypes::DiamondDetector, false},
                      {DDC::KrovaxTemplateName, Managers::MiniGameTypes::Krovax, true}};

using DiamondDetectorContent = DiamondDetectorContentFixture;

// Starts each level of each kind in turn and checks the structure that the rules rely on, then the
// buttons through real raycasts.
TEST_F(DiamondDetectorContent, EveryLevelOfBothKindsHoldsWhatItsRulesNeed) {
    for (const Kind& kind : Kinds) {
        const content::MiniGameContent* registered = content::FindMiniGameContent(kind.Type);
        ASSERT_NE(registered, nullptr) << kind.Template;
        EXPECT_EQ(registered->LevelCount, 2) << kind.Template;
        for (int level = 0; level < registered->LevelCount; ++level) {
            SCOPED_TRACE(std::string(kind.Template) + " level " + std::to_string(level));
            Start(kind.Template, level);
            auto* game = Game();
            EXPECT_EQ(game->GameType(), kind.Type);
            EXPECT_EQ(game->_hasFailScreen, kind.Variant) << "only the variant has a second chance";
            EXPECT_EQ(dynamic_cast<DD::_Krovax_Scripts::KrovaxMinigameManager*>(game) != nullptr,
                      kind.Variant);

            // The meter: nine bars at least, three of each colour from the bottom.
            auto& bars = Meter()._detectMeterBars;
            ASSERT_GE(bars.size(), 9u);
            // Integer division gives the colour expected: bars 0 to 2 give 0, bars 3 to 5 give 1,
            // and bars 6 to 8 give 2. Bars beyond the ninth are allowed and not checked.
            for (size_t i = 0; i < 9; ++i)
                EXPECT_EQ(int(bars[i]->_color), int(i / 3)) << "bar " << i;
            ASSERT_NE(Meter().FakeSign(), nullptr);
            ASSERT_NE(Meter().RealSign(), nullptr);
            ASSERT_NE(Meter()._meter.Get(), nullptr);

            // The level's objects: one at least, levels 1 to 9, the first alone in view.
            const auto& objects = Level()->PreciousObjects();
            ASSERT_FALSE(objects.empty());
            if (kind.Variant) {
                EXPECT_LE(objects.size(), 3u) << "the variant has three boundaries";
            }
            for (size_t k = 0; k < objects.size(); ++k) {
                auto* detectable = objects[k]->GetComponent<DD::DetectableObject>();
                ASSERT_NE(detectable, nullptr);
                EXPECT_GE(detectable->_preciousLevel, 1);
                EXPECT_LE(detectable->_preciousLevel, 9);
                // At the start only object 0 is active; the later ones must be there but inactive.
                EXPECT_EQ(objects[k]->ActiveInHierarchy(), k == 0) << "object " << k;
                EXPECT_NE(objects[k]->GetComponent<engine::Collider>(), nullptr);
            }
            EXPECT_GE(Level()->_vaultBoxButton->_vaultBox->_objectPlaces.size(), objects.size())
                << "a vault place per object";

            // The detector's target is written in world and local coordinates: its parent sits at the origin.
            auto* target = game->_controller->_targetPosWithoutLerp.Get();
            ASSERT_NE(target, nullptr);
            ASSERT_NE(target->Parent(), nullptr);
            // With a zero position, no rotation and a scale of one on the parent, the target's
            // local position equals its world position, so writes in either form agree. Moving the
            // parent in the template would break that.
            EXPECT_EQ(target->Parent()->Position(), engine::Vector3::Zero());
            EXPECT_EQ(target->Parent()->Rotation(), engine::Quaternion::Identity());
            EXPECT_EQ(target->Parent()->LossyScale(), engine::Vector3::One());

            // The input relay is the background: a collider behind the buttons.
            auto* input = game->_controller->_inputManager.Get();
            ASSERT_NE(input, nullptr);
            EXPECT_NE(input->GetComponent<engine::Collider>(), nullptr);
            Seconds(2.5);
            Level()->DetectionEnd(); // grows both buttons
            // Gives the buttons time to grow after the call above, since their colliders are about
            // to be hit.
            Seconds(0.4);
            for (auto* button : {Level()->_pressMachineButton.Get(), Level()->_vaultBoxButton.Get()}) {
                // The raycast takes a screen point, so the button's centre is projected through
                // the minigame's camera first.
                engine::Vector3 s =
                    game->MiniGameCamera()->WorldToScreenPoint(button->GetTransform()->Position());
                std::vector<engine::RaycastResult> hits;
                engine::EventSystem::RaycastAll(engine::Vector2(s.x, s.y), hits);
                ASSERT_FALSE(hits.empty());
                EXPECT_EQ(hits.front().Object(), button->GetGameObject()) << "a button is hit first";
                // Without the button there, the same point is a press on the background.
                button->_collider->SetEnabled(false);
                hits.clear();
                engine::EventSystem::RaycastAll(engine::Vector2(s.x, s.y), hits);
                // Switched back on before the assertions, so the button is whole again whichever
                // way they turn out.
                button->_collider->SetEnabled(true);
                ASSERT_FALSE(hits.empty());
                EXPECT_EQ(hits.front().Object(), input->GetGameObject())
                    << "the background lies behind the button";
            }
            // Gives the next level a fresh engine and fresh static state. SetUp has to follow,
            // because gtest calls TearDown once more when the test ends.
            TearDown();
            SetUp();
        }
    }
}

TEST(DiamondDetectorLevelFiles, BadLevelFilesAreRefusedWithTheirPathAndReason) {
    // Expected is text that the first error must contain. The first row asks for the full path,
    // levels/0/gems/0/level, meaning the level field of the first gem in the first level.
    struct Row {
        const char* Name;
        const char* Text;
        int MaxGems;
        const char* Expected;
    } table[] = {
        {"level zero", R"({"levels":[{"name":"a","gems":[{"level":0,"look":"ruby"}]}]})", 0,
         "levels/0/gems/0/level"},
        {"level ten", R"({"levels":[{"name":"a","gems":[{"level":10,"look":"ruby"}]}]})", 0, "level"},
        {"no gems", R"({"levels":[{"name":"a","gems":[]}]})", 0, "gems"},
        {"no levels", R"({"levels":[]})", 0, "levels"},
        {"unknown look", R"({"levels":[{"name":"a","gems":[{"level":3,"look":"opal"}]}]})", 0, "look"},
        {"four pieces",
         R"({"levels":[{"name":"a","gems":[{"level":3,"look":"ruby"},{"level":3,"look":"ruby"},)"
         R"({"level":3,"look":"ruby"},{"level":3,"look":"ruby"}]}]})",
         3, "at most 3"},
        {"not json", "{", 0, "t.json"},
    };
    // Only the four-piece row passes a limit of 3, which its four gems exceed.
    for (auto& row : table) {
        auto load = DDC::ReadLevelsText(row.Text, "t.json", row.MaxGems);
        EXPECT_FALSE(load.Ok()) << row.Name;
        ASSERT_FALSE(load.Errors.empty()) << row.Name;
        EXPECT_NE(load.Errors.front().find(row.Expected), std::string::npos)
            << row.Name << ": " << load.Errors.front();
    }
    // The counterpart to the refusals: level 9 is the top of the range and must pass, while the
    // table's level 10 must not. One gem is also within the limit of 3.
    auto good = DDC::ReadLevelsText(R"({"levels":[{"name":"a","gems":[{"level":9,"look":"diamond"}]}]})",
                                    "t.json", 3);
    EXPECT_TRUE(good.Ok());
}

TEST_F(DiamondDetectorContent, TheScriptedPlayerWinsEveryLevelAlone) {
    // Pays is the amount a win must score: 150 for the detector and 240 for the variant, the same
    // on both of their levels.
    struct Row {
        const char* Template;
        int Level;
        int Pays;
    } table[] = {{DDC::DiamondDetectorTemplateName, 0, 150},
                 {DDC::DiamondDetectorTemplateName, 1, 150},
                 {DDC::KrovaxTemplateName, 0, 240},
                 {DDC::KrovaxTemplateName, 1, 240}};
    for (auto& row : table) {
        SCOPED_TRACE(std::string(row.Template) + " level " + std::to_string(row.Level));
        Start(row.Template, row.Level);
        ASSERT_TRUE(Play(true, [&] { return !Finishes.empty(); }));
        // Comparing whole lists proves exactly one finish and one payment up to this point, not
        // merely that a win occurred.
        EXPECT_EQ(Finishes, std::vector<bool>{true});
        EXPECT_EQ(Scores, std::vector<int>{row.Pays});
        // Index counts from 0, so with three objects it must end at 2. A lower value would mean
        // the level finished with objects left over.
        EXPECT_EQ(Level()->Index(), int(Level()->PreciousObjects().size()) - 1) << "every object was decided";
        TearDown();
        SetUp();
        // SetUp leaves these lists alone. With the old finish still in place, the next Play would
        // find its condition true at once and return without a single move.
        Finishes.clear();
        Scores.clear();
    }
}

TEST_F(DiamondDetectorContent, ADecisionTapLostUnderAPassingBubbleIsTappedAgain) {
    Start(DDC::DiamondDetectorTemplateName, 0);
    // Created after Start, so that it belongs to the scene that was just loaded.
    auto* bubble = PassingBubble::Create();
    int decisions = 0;
    Level()->OnDecisionMade.Attach([&] { ++decisions; });
    // The first time the finger goes down on a shown button, a bubble drifts
    // over it before the finger lifts: that click is lost.
    int coverFrames = 0;
    // Set on the first covered press and never cleared, so just one tap is lost and the retry goes
    // through.
    bool covered = false;
    // The player is made and stepped here instead of through Play, because the bubble has to react
    // between a step and the next frame.
    _player = std::make_unique<DDC::DiamondDetectorScriptedPlayer>(*Game(), true);
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!Finishes.empty()) return true;
            _player->Step();
            auto* press = Level()->_pressMachineButton.Get();
            auto* vault = Level()->_vaultBoxButton.Get();
            bool onButton = (press && press->Shown()) || (vault && vault->Shown());
            // Looked at right after the player's step, so a touch it has just put down is still in
            // its Began phase. The ReachedMax condition leaves out presses made before the meter
            // has filled.
            if (!covered && onButton && engine::Input::TouchCount() > 0 &&
                engine::Input::GetTouch(0).Phase == engine::TouchPhase::Began && Meter().ReachedMax) {
                covered = true;
                bubble->Show(true);
                // The count starts to fall on the next step, so the bubble is hidden on the tenth
                // step after this one.
                coverFrames = 10;
            } else if (coverFrames > 0 && --coverFrames == 0) {
                bubble->Show(false);
            }
            return false;
        },
        60.0));
    // Without this the test could pass on a run in which the bubble never appeared.
    EXPECT_TRUE(covered);
    EXPECT_EQ(Finishes, std::vector<bool>{true});
    // The lost tap must not count as a decision, and the retry must not count twice; either would
    // make this total differ from the number of objects.
    EXPECT_EQ(decisions, int(Level()->PreciousObjects().size()))
        << "one decision per object, the lost one retried";
}

TEST_F(DiamondDetectorContent, TheVariantsLosingScriptPutsTheFirstPieceIntoTheVault) {
    Start(DDC::KrovaxTemplateName, 0);
    auto* variant = dynamic_cast<DD::_Krovax_Scripts::KrovaxMinigameManager*>(Game());
    ASSERT_NE(variant, nullptr);
    // Waits for the decided outcome and not for a finish, because the losing script brings no
    // finish by itself, as the checks below show.
    ASSERT_TRUE(Play(false, [&] { return variant->OutcomeDecided(); }));
    // Still on the first object: one wrong choice settles the variant's outcome.
    EXPECT_EQ(Level()->Index(), 0);
    // Runs on for 3 s without stepping the player. In that time the decided loss must neither
    // finish the game nor pay anything.
    Seconds(3.0);
    EXPECT_TRUE(Finishes.empty());
    EXPECT_TRUE(Scores.empty());
}

} // namespace
} // namespace heist::testing
