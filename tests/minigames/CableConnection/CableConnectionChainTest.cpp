// The chain of parts for both kinds of level: each step waits for the one
// before it (camera start, first part, camera continue, cables, the win
// delay, camera finish, the closing clip), then the minigame wins once
// with the level's money. Also what activation takes from the level.
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "tests/minigames/CableConnection/CableConnectionRig.h"

namespace heist::testing {
namespace {

class CableConnectionChain : public CableConnectionRig, public ::testing::WithParamInterface<bool> {
public:
    bool IsBox() const { return GetParam(); }
    engine::Animator* Opener() const {
        return IsBox() ? Box()->_boxAnimator.Get() : Car()->_carAnimator.Get();
    }
    Utilities::AnimEventTriggerDetector* OpenerRelay() const {
        return IsBox() ? Box()->_boxAnimatorEventHandler.Get() : Car()->_carAnimatorEventHandler.Get();
    }
    void EndFirstPart() {
        if (IsBox()) {
            Raise(OpenerRelay(), "ScrewdriverEnterFinished");
            Frame();
            EXPECT_EQ(StateOf(Opener()), "BoxOpening");
            Raise(OpenerRelay(), "BoxFullOpened");
        } else {
            Raise(OpenerRelay(), "CrowbarEnter");
            Frame();
            EXPECT_EQ(StateOf(Opener()), "DoorOpen");
            Raise(OpenerRelay(), "DoorOpened");
            Raise(OpenerRelay(), "End");
        }
    }
    void JoinAllFour() {
        Join(0, 5);
        Join(1, 7);
        Join(2, 4);
        Join(3, 6);
    }
};

TEST_P(CableConnectionChain, TheSevenStepsRunInOrderAndWinOnceWithTheLevelsMoney) {
    Start({IsBox(), 170, FourPairs()});
    // 1: activation starts the camera; nothing else moves yet.
    EXPECT_EQ(CameraState(), "Start");
    EXPECT_EQ(StateOf(Opener()), "Idle");
    // 2: the camera's start clip ends: the first part begins.
    RaiseCamera("StartFinished");
    Frame();
    EXPECT_EQ(StateOf(Opener()), IsBox() ? "ScrewdriverEnter" : "CrowbarEnter");
    EXPECT_FALSE(End(0)->IsInteractable()) << "the cables wait for the second part";
    // 3: the first part ends: the camera continues.
    EndFirstPart();
    Frame();
    EXPECT_EQ(CameraState(), "Continue");
    EXPECT_TRUE(Level()->Canvas->GetGameObject()->ActiveInHierarchy());
    // 4: the continue clip ends: the screen input goes, the cables come alive.
    RaiseCamera("ContinueFinished");
    Frame();
    EXPECT_FALSE(Level()->Canvas->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(StateOf(Opener()), "BoxOpen");
    for (auto& end : Level()->RopeControllers)
        EXPECT_TRUE(end->IsInteractable());
    // 5: the fourth join, then 0.5 s, then the camera's finish and the money.
    JoinAllFour();
    EXPECT_EQ(Game()->Score(), 4);
    EXPECT_TRUE(Scores.empty());
    Seconds(0.4);
    EXPECT_NE(CameraState(), "Finish");
    EXPECT_TRUE(Scores.empty());
    Seconds(0.2);
    EXPECT_EQ(CameraState(), "Finish");
    EXPECT_EQ(Scores, (std::vector<int>{170}));
    EXPECT_FALSE(_finished.has_value());
    // 6: the camera's finish clip ends: the level's closing clip plays.
    RaiseCamera("FinishFinished");
    Frame();
    EXPECT_EQ(StateOf(Opener()), "Finish");
    if (IsBox()) {
        EXPECT_EQ(StateOf(Box()->_thiefAnimator.Get()), "Finish");
        EXPECT_EQ(StateOf(Box()->_doorAnimator.Get()), "Finish");
    }
    EXPECT_FALSE(_finished.has_value());
    // 7: the closing clip ends: the win.
    if (IsBox())
        Raise(Box()->_thiefAnimatorEventHandler.Get(), "Finished");
    else
        Raise(OpenerRelay(), "Finished");
    Frame();
    EXPECT_EQ(_finished, std::optional<bool>(true));
    // The camera handler let go at its finish: a repeat changes nothing.
    RaiseCamera("FinishFinished");
    Frame();
    EXPECT_EQ(Scores.size(), 1u);
}

TEST_P(CableConnectionChain, EventsOutOfTurnOrOfOtherNamesMoveNothing) {
    Start({IsBox(), 150, FourPairs()});
    RaiseCamera("ContinueStarted");
    RaiseCamera("Whatever");
    Raise(OpenerRelay(), IsBox() ? "ScrewdriverEnterFinished" : "CrowbarEnter");
    Frame();
    EXPECT_EQ(StateOf(Opener()), "Idle") << "the opener listens from its first part on";
    EXPECT_EQ(CameraState(), "Start");
    EXPECT_FALSE(End(0)->IsInteractable());
}

TEST_P(CableConnectionChain, TheFirstPartAndTheClosingCanBeEndedByName) {
    Start({IsBox(), 150, FourPairs()});
    RaiseCamera("StartFinished");
    Frame();
    ASSERT_TRUE(engine::TypeRegistry::Invoke(*Level(), "FinishFirstPart"));
    Frame();
    EXPECT_EQ(CameraState(), "Continue");
    ASSERT_TRUE(engine::TypeRegistry::Invoke(*Level(), "FinishAll"));
    Frame();
    EXPECT_EQ(_finished, std::optional<bool>(true));
}

TEST_P(CableConnectionChain, ActivationAppliesTheLevelsRenderSettingsAtOnce) {
    Start({IsBox(), 150, FourPairs()});
    EXPECT_EQ(engine::RenderSettings::Sun.Get(), Level()->DirectionalLight.Get());
    EXPECT_EQ(engine::RenderSettings::AmbientLight, Level()->AmbientColor);
    EXPECT_TRUE(engine::RenderSettings::Fog);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogStartDistance, 7.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogEndDistance, 70.0f);
    EXPECT_EQ(Game()->MiniGameCamera(), Level()->Camera.Get());
    EXPECT_EQ(Game()->MiniGameCanvas(), Level()->Canvas.Get());
    EXPECT_FALSE(Game()->HideRestartButton());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_TRUE(Game()->IsMultitouchOn());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CableConnectionChain, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Box" : "Car"; });

} // namespace
} // namespace heist::testing
