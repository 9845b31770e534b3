// SpectrumFixer's authored content: the template's rules (knob bounds wide
// enough to reach the goal, waves within 400 points, the target looking
// solved), the animator's contract, and every level file's script landing
// inside the goal bands of the stage its index plays.
#include "content/minigames/RadioFixer/RadioFixerLevelData.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/content/minigames/RadioFixer/RadioFixerFixture.h"

#include <cmath>
#include <set>

namespace heist::testing {
namespace {

using SF::SpectrumBehaviour;

TEST_F(SpectrumFixerFixture, TheTemplateCanBeFixed) {
    Start(1);
    auto* radio = Radio();
    ASSERT_NE(radio, nullptr);
    // The bound decides whether the goal can be reached at all. The amplitude is the knob's turn
    // divided by 40, and a drag stops 40 past the bound. A bound of 1 gives 41 / 40 = 1.025, a
    // bound of 40 gives 80 / 40 = 2.0, which just meets the goal, and a bound of 60 leaves room up
    // to 2.5.
    EXPECT_LE(radio->_xMinRot, -40.0f) << "the defaults (-1, 1) stop the amplitude at 1.025";
    EXPECT_GE(radio->_xMaxRot, 40.0f);
    EXPECT_EQ(radio->_xMaxRot, 60.0f);
    EXPECT_EQ(radio->_xMinRot, -60.0f);
    for (auto* wave : {Game()->PlayerWave(), Game()->TargetWave()}) {
        ASSERT_NE(wave, nullptr);
        EXPECT_LE(wave->Length, SpectrumBehaviour::MaxPoints);
        EXPECT_GT(wave->Length, 0);
        ASSERT_NE(wave->GetComponent<engine::LineRenderer>(), nullptr);
    }
    auto* target = Game()->TargetWave();
    // The target wave shows the player what to aim for, so its values must equal the goals that
    // the level scripts are checked against further down: amplitude 2.0, spacing 0.6 and noise
    // 0.1.
    EXPECT_TRUE(target->Solution);
    EXPECT_EQ(target->SinY, 2.0f);
    EXPECT_EQ(target->SinX, 0.6f);
    EXPECT_EQ(target->Noise, 0.1f);
    auto* player = Game()->PlayerWave();
    EXPECT_FALSE(player->Solution);
    ASSERT_TRUE(player->Bar_1 && player->Bar_2 && player->Percentage && player->ChildBar);
    // The check above only proves that both references are set; this one catches a template that
    // points both at the same bar.
    EXPECT_NE(player->Bar_1.Get(), player->Bar_2.Get());
    EXPECT_TRUE(radio->CharacterModel && radio->Button_2 && radio->AnimationButton && radio->Hand_1 &&
                radio->Hand_2 && radio->AnimationHand && radio->Light_1 && radio->Light_2 &&
                radio->_inputManager);
}

TEST_F(SpectrumFixerFixture, TheAnimatorKnowsFinishAndItsClipsCallTheManager) {
    Start(1);
    auto* animator = Game()->_animator.Get();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr) << "anim/RadioFixer.controller.json did not load";
    EXPECT_TRUE(animator->HasParameter("Finish", engine::AnimatorControllerParameterType::Trigger));
    EXPECT_EQ(animator->GetGameObject(), Game()->GetGameObject()) << "events reach the manager on its object";
    // Gathers the function names from the events of every clip in every layer, passing over states
    // without a clip. The two names looked up afterwards may therefore sit in any state, and a
    // rename in the controller file shows up here.
    std::set<std::string> called;
    for (auto& layer : animator->Controller()->Layers)
        for (auto& state : layer.States)
            if (state.Clip)
                for (auto& e : state.Clip->Events)
                    called.insert(e.FunctionName);
    EXPECT_TRUE(called.count("IntroAnimationEnd"));
    EXPECT_TRUE(called.count("FinishGame"));
}

TEST_F(SpectrumFixerFixture, EveryLevelFileLoadsAndItsScriptLandsInTheGoalBands) {
    const auto& levels = SFC::Levels();
    // The loop below uses one index for both lists, so they must have the same length. A file that
    // failed to load would also shift later levels onto the wrong name and stage.
    ASSERT_EQ(levels.size(), SFC::LevelFiles().size()) << "a level file did not load";
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(content::FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer)->LevelCount,
              int(levels.size()));
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(SFC::LevelFiles()[i]);
        const auto& level = levels[i];
        EXPECT_EQ(level.Stage, SFC::StageOfLevelIndex(int(i)))
            << "the rules play the other stage at this index";
        ASSERT_EQ(level.Solution.size(), 2u);
        // Turns the scripted drag into the value the wave would reach: pixels times KnobStep is
        // the turn, and 40 of turn changes the value by 1. An amplitude of 2.0 thus takes a turn
        // of 80.
        float amplitude = level.Solution[0].Pixels * SFC::KnobStep / 40.0f;
        EXPECT_NEAR(amplitude, 2.0f, SpectrumBehaviour::StageBand);
        // The second value counts down from 2.0, so spacing reaches 0.6 after a turn of 56 and
        // noise reaches 0.1 after 76.
        float second = 2.0f - level.Solution[1].Pixels * SFC::KnobStep / 40.0f;
        float goal = level.Stage == SFC::SecondStage::Noise ? 0.1f : 0.6f;
        EXPECT_NEAR(second, goal, SpectrumBehaviour::StageBand);
        // The knob's drag stops 40 past its bound.
        EXPECT_LE(level.Solution[0].Pixels * SFC::KnobStep, SFC::KnobBound + 40.0f);
    }
}

TEST(SpectrumFixerLevelFile, BadFilesSayWhatIsWrongAndGiveNoLevel) {
    struct Case {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"[1]", "a level is a JSON object"},
        {R"({"stage": "noise", "solution": []})", "name"},
        {R"({"name": "x", "stage": "loud", "solution": [{"knob": 1, "pixels": 1}, {"knob": 2, "pixels": 1}]})",
         "\"loud\" is not"},
        {R"({"name": "x", "stage": "noise", "solution": [{"knob": 3, "pixels": 1}, {"knob": 2, "pixels": 1}]})",
         "knob"},
        {R"({"name": "x", "stage": "noise", "solution": [{"knob": 2, "pixels": 1}, {"knob": 1, "pixels": 1}]})",
         "turns knob 1 first"},
        {R"({"name": "x", "stage": "noise", "solution": [{"knob": 1, "pixels": "many"}, {"knob": 2, "pixels": 1}]})",
         "pixels"},
        {"{\"name\": ", ""},
    };
    // A file can have more than one thing wrong, such as the one with no name and an empty
    // solution, so the expected text may stand in any of its errors and not just the first.
    for (auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto parsed = SFC::ParseLevel(c.Text, "bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        bool found = false;
        for (auto& e : parsed.Errors)
            found |= e.find(c.Error) != std::string::npos;
        EXPECT_TRUE(found) << parsed.Errors.front();
    }
    auto good = SFC::ParseLevel(
        R"({"name": "x", "stage": "spacing", "solution": [{"knob": 1, "pixels": 1600}, {"knob": 2, "pixels": 1120}]})",
        "good.json");
    // Fatal, because the lines below dereference a level that exists only when parsing succeeded.
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.Level->Stage, SFC::SecondStage::Spacing);
    // The text above gives no hold length, so this pins the default a level gets when it leaves it
    // out.
    EXPECT_EQ(good.Level->HoldFrames, 6);
}

// The hint is hidden through the camera and not removed. Its layer's bit is set in the culling
// mask at the start and cleared when the intro ends, while the Intro object stays in the scene on
// the same layer.
TEST_F(SpectrumFixerFixture, TheIntroHintGoesWhenTheIntroEnds) {
    Start(1);
    auto* camera = Game()->MiniGameCamera();
    EXPECT_TRUE(camera->CullingMask & (1 << SF::SpectrumFixerMinigameManager::IntroLayer));
    ASSERT_TRUE(_engine->StepUntil(
        [&] { return !(camera->CullingMask & (1 << SF::SpectrumFixerMinigameManager::IntroLayer)); }, 3.0));
    auto* intro = Game()->GetGameObject()->Find("Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->Layer(), SF::SpectrumFixerMinigameManager::IntroLayer);
}

} // namespace
} // namespace heist::testing
