// The tutorial hand and the minigame description: where the hand lands for
// world points, its moves and loops on game time, the tutorial-letter gate,
// hiding for good, the handler's phases, and the description's one showing.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Overlays/MiniGameDescriptionOverlayUI.h"
#include "screens/Overlays/TutorialHandOverlayUI.h"
#include "screens/Tutorial/EasyTutorialHandler.h"
#include "screens/Tutorial/TutorialManager.h"
#include "tests/content/screens/ScreenTestSupport.h"

namespace heist::testing {
namespace {

using Managers::TutorialManager;
using Hand = TutorialManager::HandMovementData;
using Action = Hand::HandActionTypes;
using Loop = Hand::LoopTypes;
using UI::Overlays::TutorialHandOverlayUI;

constexpr float Near = 2.0f; // overlay units: well within a frame's rounding

class TutorialTest : public ScreensTest {
protected:
    void SetUp() override {
        H.Boot();
        H.Frame();
        // The running level's letter is a tutorial letter.
        GameConfig::SetTutorialHandGames({Managers::LevelManager::Session()->GameType()});
        engine::GameObject* go = engine::GameObject::Create("TestCamera");
        go->GetTransform()->SetPosition(engine::Vector3(0, 0, -10));
        Camera = go->AddComponent<engine::Camera>();
        Camera->Orthographic = true;
        Camera->OrthographicSize = 5;
        Camera->SetEnabled(false); // only a point of view
    }
    static TutorialHandOverlayUI& Overlay() {
        return *GameManager::UIManager()->GetOverlayUI<TutorialHandOverlayUI>(
            OverlayTypes::TutorialHandOverlayUI);
    }
    static engine::Vector2 HandAt() { return Overlay()._handTransform->AnchoredPosition(); }
    static std::string HandState() { return StateOf(Overlay()._handAnimator); }
    // Overlay units of a world point seen by the test camera.
    engine::Vector2 Expected(engine::Vector3 world) {
        engine::Rect r = dynamic_cast<engine::RectTransform*>(Overlay().GetTransform())->Rect();
        float halfWidth = 5.0f * Camera->Aspect();
        return {(0.5f + world.x / (2 * halfWidth)) * r.width, (0.5f + world.y / 10.0f) * r.height};
    }
    Hand Move(Action action, Loop loop, float time = 1.0f) {
        return Hand(Camera, action, engine::Vector3(-2, -3, 0), engine::Vector3(2, 3, 0), loop, time);
    }

    engine::Camera* Camera = nullptr;
};

#define EXPECT_AT(actual, expected)                                                                          \
    do {                                                                                                     \
        engine::Vector2 a_ = (actual), e_ = (expected);                                                      \
        EXPECT_NEAR(a_.x, e_.x, Near);                                                                       \
        EXPECT_NEAR(a_.y, e_.y, Near);                                                                       \
    } while (0)

TEST_F(TutorialTest, WorldPointsLandWhereTheCameraSeesThemInTheOverlay) {
    const engine::Vector3 points[] = {{0, 0, 0}, {-2, -3, 0}, {2.5f, 4, 5}, {-2.8f, 5, 0}, {1, -5, 20}};
    for (engine::Vector3 p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        TutorialManager::ShowHand(Hand(Camera, Action::Click, p, p, Loop::None, 1));
        EXPECT_AT(HandAt(), Expected(p));
    }
    // The overlay's own size: the canvas in reference units.
    engine::Rect r = dynamic_cast<engine::RectTransform*>(Overlay().GetTransform())->Rect();
    EXPECT_NEAR(r.width, 1080, 1);
    EXPECT_NEAR(r.height, 1920, 1);
}

TEST_F(TutorialTest, TheHandShowsOnlyInTutorialLetterLevels) {
    GameConfig::SetTutorialHandGames({"Q", "T"});
    ASSERT_NE(Managers::LevelManager::Session()->GameType(), "Q");
    TutorialManager::ShowHand(Move(Action::Click, Loop::None));
    EXPECT_FALSE(TutorialManager::IsHandShown());
    EXPECT_FALSE(TutorialManager::LastHand().has_value());

    GameConfig::SetTutorialHandGames({Managers::LevelManager::Session()->GameType()});
    TutorialManager::ShowHand(Move(Action::Click, Loop::None));
    EXPECT_TRUE(TutorialManager::IsHandShown());
    ASSERT_TRUE(TutorialManager::LastHand().has_value());
    // A level of another letter forgets it at its start.
    GameConfig::SetTutorialHandGames({"Q"});
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_FALSE(TutorialManager::IsHandShown()) << "a finished level hides the hand";
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_FALSE(TutorialManager::LastHand().has_value());
}

TEST_F(TutorialTest, AClickWithoutLoopMovesOnce) {
    TutorialManager::ShowHand(Move(Action::Click, Loop::None, 0.5f));
    EXPECT_AT(HandAt(), Expected({-2, -3, 0}));
    H.Frame();
    EXPECT_EQ(HandState(), "Click");
    H.Seconds(0.25);
    engine::Vector2 mid = HandAt();
    EXPECT_GT(mid.x, Expected({-2, -3, 0}).x + 10);
    EXPECT_LT(mid.x, Expected({2, 3, 0}).x - 10);
    H.Seconds(0.3);
    EXPECT_AT(HandAt(), Expected({2, 3, 0}));
    H.Seconds(1);
    EXPECT_AT(HandAt(), Expected({2, 3, 0}));
    EXPECT_TRUE(TutorialManager::IsHandShown());
}

TEST_F(TutorialTest, APingPongDragAlternatesWithPausesAndDragTriggers) {
    const engine::Vector2 from = Expected({-2, -3, 0}), to = Expected({2, 3, 0});
    TutorialManager::ShowHand(Move(Action::Drag, Loop::PingPong, 0.5f));
    H.Frame();
    EXPECT_EQ(HandState(), "Drag");
    // Still for a second at the start point.
    H.Seconds(0.9);
    EXPECT_AT(HandAt(), from);
    // The move, then "DragEnd" at the end point and another still second.
    H.Seconds(0.65);
    EXPECT_AT(HandAt(), to);
    EXPECT_EQ(HandState(), "DragEnd");
    H.Seconds(0.8);
    EXPECT_AT(HandAt(), to);
    // The next leg goes back, with "Drag" at its start.
    H.Seconds(0.3);
    EXPECT_EQ(HandState(), "Drag");
    EXPECT_AT(HandAt(), to);
    H.Seconds(1.6);
    EXPECT_AT(HandAt(), from);
    EXPECT_EQ(HandState(), "DragEnd");
}

TEST_F(TutorialTest, AFreeLoopRepeatsWithoutPauses) {
    const engine::Vector2 from = Expected({-2, -3, 0}), to = Expected({2, 3, 0});
    TutorialManager::ShowHand(Move(Action::Free, Loop::Normal, 0.5f));
    H.Frame();
    EXPECT_EQ(HandState(), "Free");
    H.Seconds(0.45);
    EXPECT_GT(HandAt().x, (from.x + to.x) * 0.5f);
    // A frame past the end it is back near the start, on its way again.
    H.Seconds(0.1);
    EXPECT_LT(HandAt().x, (from.x + to.x) * 0.5f);
}

TEST_F(TutorialTest, TheHandStandsStillWhileTheGameIsStopped) {
    TutorialManager::ShowHand(Move(Action::Click, Loop::None, 0.5f));
    engine::Time::SetTimeScale(0);
    H.Seconds(2);
    EXPECT_AT(HandAt(), Expected({-2, -3, 0}));
    engine::Time::SetTimeScale(1);
    H.Seconds(0.6);
    EXPECT_AT(HandAt(), Expected({2, 3, 0}));
}

TEST_F(TutorialTest, AHiddenHandIsNotRestartedUntilTheNextShow) {
    TutorialManager::ShowHand(Move(Action::Click, Loop::Normal));
    TutorialManager::RestartTutorialHand();
    EXPECT_TRUE(TutorialManager::IsHandShown());
    TutorialManager::HideHand();
    EXPECT_FALSE(TutorialManager::IsHandShown());
    TutorialManager::RestartTutorialHand();
    EXPECT_FALSE(TutorialManager::IsHandShown());
    H.Seconds(1.5);
    EXPECT_FALSE(TutorialManager::IsHandShown());

    TutorialManager::ShowHand(Move(Action::Click, Loop::Normal));
    // A screen that covers the level closes the overlay; returning restarts the last move.
    UI().CloseOverlay(OverlayTypes::TutorialHandOverlayUI);
    UI().OpenOverlay(OverlayTypes::TutorialHandOverlayUI);
    TutorialManager::RestartTutorialHand();
    EXPECT_TRUE(TutorialManager::IsHandShown());
    EXPECT_AT(HandAt(), Expected({-2, -3, 0}));
}

TEST_F(TutorialTest, TheChestRoomHidesTheHandsGraphics) {
    TutorialManager::ShowHand(Move(Action::Click, Loop::Normal));
    Managers::RewardedKeysManager::RewardedGameOpening.Raise();
    for (auto& g : Overlay()._handGraphics)
        EXPECT_FALSE(g->Enabled());
    Managers::RewardedKeysManager::RewardedGameClosed.Raise();
    for (auto& g : Overlay()._handGraphics)
        EXPECT_TRUE(g->Enabled());
}

TEST_F(TutorialTest, TheHandlerShowsOnlyTheLastPhaseAskedFor) {
    using Handler = GameMechBehaviours::Tutorial::EasyTutorialHandler;
    engine::GameObject* go = engine::GameObject::Create("Tutorial");
    auto* handler = go->AddComponent<Handler>();
    auto point = [&](const char* name, engine::Vector3 p) {
        engine::GameObject* o = engine::GameObject::Create(name, go);
        o->GetTransform()->SetPosition(p);
        return o->GetTransform();
    };
    handler->_tutorialPhases = {
        {Camera, Action::Click, point("A", {-2, -3, 0}), point("B", {2, 3, 0}), Loop::None, 1.0f},
        {Camera, Action::Drag, point("C", {1, 1, 0}), point("D", {-1, -1, 0}), Loop::None, 1.0f},
    };
    handler->ShowTutorial(0, 0.5f);
    H.Seconds(0.2);
    handler->ShowTutorial(1, 0.5f);
    H.Seconds(0.4);
    EXPECT_FALSE(TutorialManager::IsHandShown()) << "the first phase was cancelled";
    // The positions are read when the phase shows.
    go->Find("C")->GetTransform()->SetPosition(engine::Vector3(0, 2, 0));
    ASSERT_TRUE(H.StepUntil([] { return TutorialManager::IsHandShown(); }, 0.3));
    EXPECT_AT(HandAt(), Expected({0, 2, 0}));
    EXPECT_EQ(TutorialManager::LastHand()->HandActionType, Action::Drag);

    // A phase that does not exist is logged and shows nothing.
    engine::LogCapture log;
    handler->Finish();
    handler->ShowWithCustomCamera(7, Camera, 0);
    H.Seconds(0.1);
    EXPECT_FALSE(TutorialManager::IsHandShown());
    EXPECT_TRUE(log.Contains("EasyTutorialHandler: there is no tutorial phase 7", engine::LogLevel::Error));
}

using UI::Overlays::MiniGameDescriptionOverlayUI;

TEST_F(TutorialTest, TheDescriptionShowsOnceALevelWhenSwitchedOn) {
    auto& description = *GameManager::UIManager()->GetOverlayUI<MiniGameDescriptionOverlayUI>(
        OverlayTypes::MiniGameDescriptionOverlayUI);
    // Off (the built-in default): nothing.
    MiniGameDescriptionOverlayUI::ShowDescription("Steal the diamond!");
    EXPECT_FALSE(description.IsOpen());

    GameConfig::SetDescriptionStatus(true);
    MiniGameDescriptionOverlayUI::ShowDescription("");
    EXPECT_FALSE(description.IsOpen()) << "an empty description shows nothing";
    MiniGameDescriptionOverlayUI::ShowDescription("Steal the diamond!");
    EXPECT_TRUE(description.IsOpen());
    EXPECT_EQ(TextOf(description._descriptionText), "Steal the diamond!");
    H.Frame();
    EXPECT_EQ(StateOf(description._animator), "Showing");
    // Its animation ends by saying it faded away; after that a restart shows nothing.
    H.Seconds(3.5);
    EXPECT_TRUE(MiniGameDescriptionOverlayUI::IsAlreadyFinished());
    EXPECT_EQ(StateOf(description._animator), "Hidden");
    MiniGameDescriptionOverlayUI::RestartDescription();
    H.Frame();
    EXPECT_EQ(StateOf(description._animator), "Hidden");
}

// With descriptions switched on from the start, as remote configuration does.
class DescriptionTest : public TutorialTest {
protected:
    void SetUp() override {
        GameConfig::SetDescriptionStatus(true);
        // A first level without a description, then a placeholder card with one ("Cut The Glass").
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Fa\",\"Ka\""));
        TutorialTest::SetUp();
    }
    static MiniGameDescriptionOverlayUI& Description() {
        return *GameManager::UIManager()->GetOverlayUI<MiniGameDescriptionOverlayUI>(
            OverlayTypes::MiniGameDescriptionOverlayUI);
    }
};

TEST_F(DescriptionTest, EachLevelShowsItsOwnDescriptionWhenItHasOne) {
    EXPECT_TRUE(Description().IsOpen()) << "open from the start";
    ASSERT_EQ(Managers::LevelManager::Session()->GameDescription(), "");
    H.Frame();
    EXPECT_EQ(StateOf(Description()._animator), "Hidden");

    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    std::string text = Managers::LevelManager::Session()->GameDescription();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(TextOf(Description()._descriptionText), text);
    H.Frame();
    EXPECT_EQ(StateOf(Description()._animator), "Showing");
}

TEST_F(DescriptionTest, CoveredByTheChestRoomTheGuidesComeBackUntilTheyEnded) {
    using Keys = Managers::RewardedKeysManager;
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    GameConfig::SetTutorialHandGames({Managers::LevelManager::Session()->GameType()});
    TutorialManager::ShowHand(Move(Action::Click, Loop::Normal));
    H.Seconds(0.5);

    // The room opens over the level: the runner closes both guides, and
    // brings them back when it closes.
    Keys::ChestMiniGameOpening.Raise(nullptr);
    EXPECT_FALSE(Description().IsOpen());
    EXPECT_FALSE(Overlay().IsOpen());
    Keys::RewardedGameClosed.Raise();
    EXPECT_TRUE(Description().IsOpen());
    EXPECT_TRUE(TutorialManager::IsHandShown());
    EXPECT_AT(HandAt(), Expected({-2, -3, 0}));
    H.Frame();
    EXPECT_EQ(StateOf(Description()._animator), "Showing");

    // Once the description has faded and the hand was hidden, neither comes back.
    H.Seconds(3.5);
    ASSERT_TRUE(MiniGameDescriptionOverlayUI::IsAlreadyFinished());
    TutorialManager::HideHand();
    Keys::ChestMiniGameOpening.Raise(nullptr);
    Keys::RewardedGameClosed.Raise();
    H.Frame();
    EXPECT_EQ(StateOf(Description()._animator), "Hidden");
    EXPECT_FALSE(TutorialManager::IsHandShown());
}

} // namespace
} // namespace heist::testing
