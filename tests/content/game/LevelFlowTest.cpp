// The level flow on the real main scene: initialisation order, the event
// order of a load and of each restart path, finishing once, the second
// chance, the snapshot delay, wrap-around and the level-end analytics.
#include "ads/QG_AdUtility.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Store.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/Template/TemplateMiniGameManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/RateUs/AndroidRateUs.h"
#include "screens/Tutorial/TutorialManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/remote_config/RCDefaultValues.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

using heist::sdk::mediation::AdFormat;
using heist::sdk::mediation::SimulatedNetwork;
using heist::testing::FlowRecorder;
using heist::testing::GameHarness;
using heist::testing::UsePlaceholderRoad;
using Managers::LevelManager;
using Managers::MiniGameSystemManager;
using Managers::MiniGameTypes;
using Strings = std::vector<std::string>;

namespace {

// A minigame that restarts itself, for the paths that leave it in place.
class OwnRestartGame : public GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager {
public:
    // Makes RestartMiniGame keep this instance running. A restart from the HUD does not ask and
    // still replaces it.
    bool HasOwnRestartSystem() const override { return true; }
};

// A minigame that brings fog and a sun of its own.
class FoggyGame : public GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager {};

// Wraps a test minigame of type T as a template the runner can build. The builder runs later, at
// each load, so it holds kind and setUp by value.
template <class T> engine::Template MakeTemplate(MiniGameTypes kind, std::function<void(T&)> setUp = {}) {
    return engine::Template("Test." + std::string(Managers::NameOf(kind)), [kind, setUp] {
        auto* root = engine::GameObject::CreateDetached("TestGame");
        // Inactive while it is put together, so _gameType and the values from setUp are in place
        // before the minigame is first activated.
        root->SetActive(false);
        auto* game = root->AddComponent<T>();
        game->_gameType = kind;
        if (setUp) setUp(*game);
        return root;
    });
}

// Fixture for the level flow. The road is set before Boot, because the first level starts inside
// it. Tests then finish, fail or restart levels through the same events and calls the game uses,
// and check the result from three sides: the order of raised events in a FlowRecorder, the saved
// values in the store, and the minigame that is running.
class LevelFlow : public ::testing::Test {
protected:
    // The flow is played on cards: a tap wins, a hold fails.
    LevelFlow() { UsePlaceholderRoad(); }

    GameHarness H;

    static MiniGameSystemManager& Runner() { return *GameManager::MiniGameSystemManager(); }
    // Null once a level is completed and until the next one starts, so tests that look between
    // levels check for that.
    static GameMechBehaviours::MiniGames::MiniGameManager* Running() {
        return MiniGameSystemManager::CurrentMiniGameManager();
    }
    // The kind of the running level plays this template from its next load on.
    static void ReplaceTemplate(engine::Template t) {
        // The kind comes from the session, so a level must be running. The instance on screen is
        // left alone, which is why tests follow this with a HudRestart.
        MiniGameTypes kind = LevelManager::Session()->MiniGameType();
        for (auto& p : Runner()._miniGamePrefabs)
            if (p.GameType == kind) p.Template = t;
    }
    // Raises the event of the HUD button directly. The reload happens inside the raise, so
    // Running() gives the new minigame as soon as this returns.
    static void HudRestart() { UI::Panels::GamePanelUI::RestartLevelClicked.Raise(); }
    int MiniGameObjectsUnderRunner() {
        H.Frame(); // destroys are deferred to the frame's end
        return int(Runner()
                       .GetGameObject()
                       ->GetComponentsInChildren<GameMechBehaviours::MiniGames::MiniGameManager>(true)
                       .size());
    }
};

TEST_F(LevelFlow, ManagersInitialiseInOrderAndTheFirstLevelStartsInsideTheBoot) {
    // What the first level start sees: everything initialised before the level manager is ready.
    bool sawEarlierManagers = false;
    // Attached before Boot, since the first level starts before Boot returns. A handler added
    // afterwards would miss it and the flag would stay false.
    auto s = LevelManager::LevelSessionStarted.Attach([&] {
        sawEarlierManagers =
            engine::Store::HasKey("__RODI__") && Managers::AssetsManager::Instance() &&
            Managers::GameDataManager::Instance() && GameManager::UIManager()->IsInitialized() &&
            MiniGameSystemManager::Instance() && Managers::MicroGameSystemManager::Instance() &&
            Managers::RewardedKeysManager::Instance() && GameManager::TutorialManager()->IsInitialized();
    });
    H.Boot();
    LevelManager::LevelSessionStarted.Detach(s);
    EXPECT_TRUE(sawEarlierManagers);
    EXPECT_TRUE(GameManager::Initialized());
    ASSERT_NE(H.Current(), nullptr);
    EXPECT_EQ(H.Current()->GameType(), MiniGameTypes::HouseRobbery); // "Ca": code C plays kind 2
    EXPECT_EQ(H.LevelNumber(), 1);
}

TEST_F(LevelFlow, AtALevelsEndThePopupOpensBeforeTheMoneyAndTheNextLevelAreSaved) {
    // Lowers the threshold to the first level, so that a single win is enough to bring up the
    // rate-us overlay.
    GameConfig::SetShowRateUsAfterLevel(1);
    H.Boot();
    // Given a value other than 0, so that the reset at the level's end can be told from a counter
    // that was empty all along.
    engine::Store::SetInt("THISLEVELCOLLECTEDKEYCOUNT", 5);
    struct Seen {
        int Score, Level, KeyCounter, RateUs;
        bool Played;
    };
    // Empty until the popup opens, so a popup that did not open is not mistaken for one that saw
    // zeros.
    std::optional<Seen> atPopup;
    auto* rateUs = GameManager::UIManager()->GetOverlayUI<AndroidRateUs>(
        Managers::UIManager::OverlayTypes::AndroidRateUsOverlayUI);
    ASSERT_NE(rateUs, nullptr);
    auto s = UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Attach([&] {
        atPopup =
            Seen{engine::Store::GetInt("__SCORESAVEKEY__"), engine::Store::GetInt("__FISHLEVELSAVEKEY__"),
                 engine::Store::GetInt("THISLEVELCOLLECTEDKEYCOUNT"), rateUs->EnableCount(),
                 engine::Store::HasKey("MiniGamePlayed_C")};
    });
    ASSERT_TRUE(H.WinCurrentLevel());
    UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Detach(s);
    ASSERT_TRUE(atPopup.has_value());
    // GameManager's handler runs first: nothing of the others has happened yet.
    EXPECT_EQ(atPopup->Score, 0);
    // The save key holds an index counted from 0: 0 is still the first level, and the 1 found
    // afterwards is the second.
    EXPECT_EQ(atPopup->Level, 0);
    EXPECT_EQ(atPopup->KeyCounter, 5);
    EXPECT_EQ(atPopup->RateUs, 0);
    EXPECT_FALSE(atPopup->Played);
    // ... and afterwards all of it has.
    EXPECT_EQ(engine::Store::GetInt("__SCORESAVEKEY__"), heist::content::PlaceholderMiniGame::WinMoney);
    EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 1);
    EXPECT_EQ(engine::Store::GetInt("THISLEVELCOLLECTEDKEYCOUNT"), 0);
    EXPECT_EQ(rateUs->EnableCount(), 1);
    EXPECT_EQ(engine::Store::GetInt("MiniGamePlayed_C"), 1);
}

TEST_F(LevelFlow, ALevelLoadRaisesItsEventsInOrder) {
    UsePlaceholderRoad(); // the second level is a placeholder card
    FlowRecorder rec;     // attached first: it hears each event before the game reacts to it
    H.Boot();
    // The flag of LevelDataLoaded tells a restart from a fresh load: false here, true in the
    // restart tests below.
    EXPECT_EQ(rec.Events, (Strings{"LevelDataLoaded(false)", "[MiniGameStarted]", "LevelSessionStarted",
                                   "[FrontMicroGameFinished]", "FrontMicroGameFinished"}));
    rec.Clear();
    ASSERT_TRUE(H.WinCurrentLevel());
    // The end micro game is reported finished before the level is completed, even though this
    // level has none to play.
    EXPECT_EQ(rec.Events, (Strings{"[EndMicroGameFinished]", "EndMicroGameFinished", "[MiniGameFinished]",
                                   "LevelSessionCompleted(true)"}));
    rec.Clear();
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_EQ(rec.Events, (Strings{"LevelDataLoaded(false)", "[MiniGameStarted]", "LevelSessionStarted",
                                   "[FrontMicroGameFinished]", "FrontMicroGameFinished"}));
    EXPECT_EQ(H.LevelNumber(), 2);
}

TEST_F(LevelFlow, AFinishWaitsHalfASecondOfGameTimeForTheSnapshot) {
    H.Boot();
    FlowRecorder rec;
    H.Tap();
    EXPECT_TRUE(Runner().IsDisposing());
    // The finish is accepted on the tap, but completion waits for 0.5 s. At 0.4 s it has not come,
    // and 0.2 s more makes 0.6 s, which is past it.
    H.Seconds(0.4);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 0);
    H.Seconds(0.2);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 1);
    // Completion takes the minigame down. The next one is created when the next level loads, not
    // here.
    EXPECT_EQ(Running(), nullptr);
}

TEST_F(LevelFlow, TheFrozenFrameStandsBehindTheLevelEndPopupUntilTheNextLevelStarts) {
    UsePlaceholderRoad(); // the second level is a placeholder card
    H.Boot();
    auto* image = Runner()._backgroundImage.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->GetGameObject()->ActiveInHierarchy()); // the live minigame shows
    H.Tap();
    // From the snapshot on: the texture the snapshot camera renders into, full screen.
    EXPECT_TRUE(image->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(image->Texture, Runner()._renderTexture);
    EXPECT_EQ(Runner()._snapshotCamera->TargetTexture, Runner()._renderTexture);
    // The UI layer is not in the picture: the popups lie over it, not in it.
    int ui = engine::LayerMask::NameToLayer("UI");
    ASSERT_GE(ui, 0);
    // Tests the single bit of the UI layer in the camera's mask: zero means that the camera leaves
    // that layer out.
    EXPECT_EQ(Runner()._snapshotCamera->CullingMask & (1 << ui), 0);
    // Passes the half-second snapshot delay, after which the level-end popup is open.
    H.Seconds(0.6);
    ASSERT_EQ(Managers::UIManager::ActivePopupType(), Managers::UIManager::PopupTypes::LevelEndPopup);
    EXPECT_TRUE(image->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_FALSE(image->GetGameObject()->ActiveInHierarchy());
}

TEST_F(LevelFlow, HudRestartReloadsTheSameLevelAndTriesAnInterstitialAgain) {
    FlowRecorder rec;
    // An interstitial at every level load: no show gap.
    ABTRConfig::RCDefaultValues::Instance()->SetInterstitialShowGap(0);
    H.Boot();
    H.Seconds(2); // the first interstitial has loaded
    // Taken as a baseline, because loading the first level has tried an interstitial as well. What
    // counts is that the restart adds exactly one.
    int interstitials = SimulatedNetwork::ShowCount(AdFormat::Interstitial);
    auto* before = Running();
    rec.Clear();
    HudRestart();
    // A restart closes the end micro game and loads again, but raises neither MiniGameFinished nor
    // LevelSessionCompleted. Handlers that save progress on completion therefore stay quiet.
    EXPECT_EQ(rec.Events, (Strings{"LevelRestarted", "[EndMicroGameFinished]", "EndMicroGameFinished",
                                   "LevelDataLoaded(true)", "[MiniGameStarted]", "LevelSessionStarted",
                                   "[FrontMicroGameFinished]", "FrontMicroGameFinished"}));
    EXPECT_NE(Running(), before);
    EXPECT_EQ(H.LevelNumber(), 1);
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Interstitial), interstitials + 1);
    // Runs a frame first, so the replaced minigame is gone and just the new one is counted.
    EXPECT_EQ(MiniGameObjectsUnderRunner(), 1);
}

TEST_F(LevelFlow, ARestartDropsTheSessionMoneyAndRebuildsItFromTheSavedTotals) {
    H.Boot();
    Managers::GameDataManager::OnBonusGameScored(5); // saved at once, stays
    // Goes to the session alone: 5 saved + 30 = 35. The restart builds the session again from the
    // saved 5, and the 30 is lost.
    Running()->GainScore(30, UI::Panels::FeedbackType::SmallFeedback);
    EXPECT_EQ(LevelManager::Session()->Score(), 35);
    HudRestart();
    EXPECT_EQ(LevelManager::Session()->Score(), 5);
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(Managers::GameDataManager::Score(), 5 + heist::content::PlaceholderMiniGame::WinMoney);
}

TEST_F(LevelFlow, AMinigameRestartWithoutItsOwnSystemReloadsTheLevel) {
    FlowRecorder rec;
    H.Boot();
    rec.Clear();
    // Without its own restart system the minigame hands the restart on to the level, so the events
    // are the same as for a restart from the HUD.
    Running()->RestartMiniGame();
    EXPECT_EQ(rec.Events, (Strings{"LevelRestarted", "[EndMicroGameFinished]", "EndMicroGameFinished",
                                   "LevelDataLoaded(true)", "[MiniGameStarted]", "LevelSessionStarted",
                                   "[FrontMicroGameFinished]", "FrontMicroGameFinished"}));
}

TEST_F(LevelFlow, AMinigameWithItsOwnRestartSystemSurvivesItsRestart) {
    H.Boot();
    ReplaceTemplate(MakeTemplate<OwnRestartGame>(LevelManager::Session()->MiniGameType()));
    HudRestart();
    auto* own = Running();
    ASSERT_NE(dynamic_cast<OwnRestartGame*>(own), nullptr);
    FlowRecorder rec;
    own->RestartMiniGame();
    // LevelRestarted is the sole event: no load and no new session. The same instance goes on and
    // can still be finished.
    EXPECT_EQ(rec.Events, Strings{"LevelRestarted"});
    EXPECT_EQ(Running(), own);
    EXPECT_FALSE(own->IsFinished());
}

TEST_F(LevelFlow, HudRestartOfAMinigameWithItsOwnRestartSystemLeavesOneInstance) {
    H.Boot();
    ReplaceTemplate(MakeTemplate<OwnRestartGame>(LevelManager::Session()->MiniGameType()));
    HudRestart();
    auto* first = Running();
    ASSERT_NE(dynamic_cast<OwnRestartGame*>(first), nullptr);
    HudRestart();
    EXPECT_NE(Running(), first);
    // Has to come before the count below. The replaced minigame is destroyed at the end of a frame
    // and the count runs one, after which this pointer is no longer valid.
    EXPECT_TRUE(first->IsDeactivated());
    EXPECT_EQ(MiniGameObjectsUnderRunner(), 1);
}

TEST_F(LevelFlow, AFinishCountsOnceEvenAfterTwoRestarts) {
    H.Boot();
    // The two kinds of restart in a row would leave doubled handlers if a reload did not detach
    // the old ones, and the counts below would then exceed one.
    HudRestart();
    Running()->RestartMiniGame();
    FlowRecorder rec;
    int opened = 0;
    auto s = UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Attach([&] { ++opened; });
    // The first call decides. The second win is dropped, and so is the loss after it, so a level
    // cannot be both won and lost.
    Running()->FinishMiniGame(true);
    Running()->FinishMiniGame(true);
    Running()->FinishMiniGame(false);
    H.Seconds(1.0);
    UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Detach(s);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 1);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(false)"), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(H.AnalyticsEventsNamed("GD_LevelComplete").size(), 1u);
}

TEST_F(LevelFlow, HudRestartDuringTheSnapshotDelayNeverFinishesTheNewLevel) {
    H.Boot();
    FlowRecorder rec;
    H.Tap(); // won: the snapshot delay runs
    ASSERT_TRUE(Runner().IsDisposing());
    auto* finished = Running();
    // Still inside the 0.5 s snapshot delay, so the finish of the old play is pending when the
    // restart comes.
    H.Seconds(0.2);
    HudRestart();
    auto* fresh = Running();
    EXPECT_NE(fresh, finished);
    // Runs far beyond the moment when the old delay would have ended. Had it survived the restart,
    // it would have completed the new level and saved the next index.
    H.Seconds(2.0);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 0);
    EXPECT_EQ(Running(), fresh);
    EXPECT_FALSE(fresh->IsDeactivated());
    EXPECT_EQ(H.LevelNumber(), 1);
    EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 0);
    EXPECT_EQ(MiniGameObjectsUnderRunner(), 1);
    // The new play still finishes normally.
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 1);
}

TEST_F(LevelFlow, DeferredWorkOfAPlayIsDroppedOnceThatPlayIsOver) {
    H.Boot();
    FlowRecorder rec;
    auto* old = Running();
    int ran = 0;
    // BindToCurrentPlay wraps a callback so that it runs only while the play it was made in is
    // current. Continuations that may arrive late go through it.
    auto heldFinish = old->BindToCurrentPlay([&] { ++ran; });
    auto stillCurrent = old->BindToCurrentPlay([&] { ++ran; });
    // Shows that the wrapper does let the call through while its play is current, so the dropped
    // calls below are not dropped for another reason.
    stillCurrent();
    EXPECT_EQ(ran, 1);
    HudRestart();
    heldFinish(); // the key check's continuation arriving after a restart
    EXPECT_EQ(ran, 1);

    // A minigame that restarts itself starts a new play: the old play's work is dropped too.
    ReplaceTemplate(MakeTemplate<OwnRestartGame>(LevelManager::Session()->MiniGameType()));
    HudRestart();
    auto* own = Running();
    auto beforeRestart = own->BindToCurrentPlay([&] { ++ran; });
    own->RestartMiniGame();
    // The instance is the same as when the callback was bound, so being alive is not the test: the
    // restart began a new play and that alone drops the call.
    beforeRestart();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 0);
}

TEST_F(LevelFlow, OtherPlacementsDoNotReachTheSecondChance) {
    H.Boot();
    ASSERT_TRUE(H.FailCurrentLevel());
    FlowRecorder rec;
    QG_AdUtility::HandleRewardedAdShow("unit", "MoneyBubbleFloating3DRewardedPrimaryMoneyOverlayUI",
                                       QG_AdUtility::AdResult::REWARD);
    // Differs from the placement of the running minigame, HouseRobbery, in letter case alone. The
    // match is exact: had it been heard, the close would have lost the level.
    QG_AdUtility::HandleRewardedAdShow("unit", "housERobbery", QG_AdUtility::AdResult::CLOSE);
    EXPECT_TRUE(rec.Events.empty());
    EXPECT_FALSE(Running()->IsFinished());
}

// ---- The second chance as a table ----

enum class Answer { Reward, Close, Error, Refuse, ShowThatDidNotStart };
// Restart loads the same level again. Win and Lose both complete it and move the road on to the
// next level.
enum class Result { Restart, Win, Lose };

// One row of the table. SkipMode picks what the video buys. Without it a reward restarts the level
// and the other answers lose it; with it a reward wins the level and the other answers restart it.
struct SecondChanceCase {
    const char* Name;
    bool SkipMode;
    Answer Given;
    Result Expected;
};

// GoogleTest finds this through the argument's type and prints the row's name in a failure, where
// it would otherwise print the raw bytes of the struct.
void PrintTo(const SecondChanceCase& c, std::ostream* os) {
    *os << c.Name;
}

// LevelFlow already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in Test a second time.
class SecondChance : public LevelFlow, public ::testing::WithParamInterface<SecondChanceCase> {};

TEST_P(SecondChance, OutcomeDecidesTheLevel) {
    const auto& c = GetParam();
    GameConfig::SetUseSkipFailScreen(c.SkipMode);
    H.Boot();
    H.Seconds(1.5); // the first rewarded video has loaded
    ASSERT_TRUE(H.FailCurrentLevel());
    auto* popup = H.OpenSecondChance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              c.SkipMode ? Managers::UIManager::PopupTypes::HellRewardedOptionPopup
                         : Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    // Kept to compare with the minigame after the answer. It serves as an address only, since a
    // restart destroys the object.
    auto* failed = Running();
    FlowRecorder rec;
    switch (c.Given) {
    case Answer::Reward:
    case Answer::Close:
    case Answer::Error: {
        // Indexed by the value of Answer, so Reward, Close and Error must stay the first three
        // enumerators in this order: Error is 2 and picks "fail".
        const char* answers[] = {"watch", "close", "fail"};
        ASSERT_TRUE(H.ScriptRewardedShows({answers[int(c.Given)]}));
        ASSERT_TRUE(H.PressWatchVideo());
        EXPECT_TRUE(rec.Events.empty()); // the outcome comes on a later frame
        break;
    }
    case Answer::Refuse:
        ASSERT_TRUE(H.PressNoThanks());
        break;
    case Answer::ShowThatDidNotStart:
        // The video went away between the popup's check and the show.
        SimulatedNetwork::SetFillRate(0);
        SimulatedNetwork::Withdraw(AdFormat::Rewarded, H.RewardedUnitId());
        // Raises the click event instead of pressing the button. With no video left a press would
        // stop at the popup's own check, and the failed show behind it would not be reached.
        UI::Popups::RewardedOptionPopupUI::WatchRewardedButtonClicked.Raise();
        break;
    }
    // Covers the slowest row: a refusal waits 0.5 s before it loses, and the snapshot delay takes
    // another 0.5 s.
    H.Seconds(2.0);
    switch (c.Expected) {
    case Result::Restart:
        EXPECT_EQ(rec.Count("LevelRestarted"), 1);
        EXPECT_EQ(rec.Count("LevelDataLoaded(true)"), 1);
        // Neither a win nor a loss may be reported, or the road would move on while the same level
        // plays again.
        EXPECT_EQ(rec.Count("LevelSessionCompleted(true)") + rec.Count("LevelSessionCompleted(false)"), 0);
        ASSERT_NE(Running(), nullptr);
        EXPECT_NE(Running(), failed);
        EXPECT_FALSE(Running()->IsFinished());
        EXPECT_EQ(H.LevelNumber(), 1);
        break;
    case Result::Win:
    case Result::Lose:
        EXPECT_EQ(rec.Count("LevelRestarted"), 0);
        EXPECT_EQ(rec.Count(c.Expected == Result::Win ? "LevelSessionCompleted(true)"
                                                      : "LevelSessionCompleted(false)"),
                  1);
        // Together with the check above this rules out the opposite result: one completion in
        // total, and it is the expected one.
        EXPECT_EQ(rec.Count("LevelSessionCompleted(true)") + rec.Count("LevelSessionCompleted(false)"), 1);
        // Won or lost, the next level is saved.
        EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 1);
        break;
    }
}

// The five answers in both modes, ten rows in all. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondChance,
    ::testing::Values(
        SecondChanceCase{"RetryRewarded", false, Answer::Reward, Result::Restart},
        SecondChanceCase{"RetryClosed", false, Answer::Close, Result::Lose},
        SecondChanceCase{"RetryError", false, Answer::Error, Result::Lose},
        SecondChanceCase{"RetryRefused", false, Answer::Refuse, Result::Lose},
        SecondChanceCase{"RetryShowDidNotStart", false, Answer::ShowThatDidNotStart, Result::Lose},
        SecondChanceCase{"SkipRewarded", true, Answer::Reward, Result::Win},
        SecondChanceCase{"SkipClosed", true, Answer::Close, Result::Restart},
        SecondChanceCase{"SkipError", true, Answer::Error, Result::Restart},
        SecondChanceCase{"SkipRefused", true, Answer::Refuse, Result::Restart},
        SecondChanceCase{"SkipShowDidNotStart", true, Answer::ShowThatDidNotStart, Result::Restart}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelFlow, RefusalInRetryModeLosesHalfASecondLater) {
    H.Boot();
    ASSERT_TRUE(H.FailCurrentLevel());
    FlowRecorder rec;
    ASSERT_TRUE(H.PressNoThanks());
    // The loss comes 0.5 s after the refusal: not yet at 0.45 s, done at 0.45 + 0.1 = 0.55 s. The
    // 0.6 s further down is for the snapshot delay that follows.
    H.Seconds(0.45);
    EXPECT_FALSE(Running()->IsFinished());
    H.Seconds(0.1);
    EXPECT_TRUE(Running()->IsFinished());
    H.Seconds(0.6);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(false)"), 1);
}

TEST_F(LevelFlow, AnOutcomeThatReloadsTheLevelIsNotHeardByTheNewInstance) {
    H.Boot();
    ASSERT_TRUE(H.FailCurrentLevel());
    FlowRecorder rec;
    // Retry mode, rewarded: the reload happens inside the outcome's raise.
    QG_AdUtility::HandleRewardedAdShow("unit", "HouseRobbery", QG_AdUtility::AdResult::REWARD);
    // The new minigame attaches to the outcome event while that event is still being raised. If it
    // heard the same reward, it would restart too and the count would be 2.
    EXPECT_EQ(rec.Count("LevelRestarted"), 1);
    EXPECT_EQ(rec.Count("LevelDataLoaded(true)"), 1);
    auto* fresh = Running();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsFinished());
    // The new instance does listen from now on, so a second chance in the retried level gets its
    // answer.
    EXPECT_TRUE(fresh->IsSecondChanceAttached());
    H.Seconds(1.0);
    EXPECT_EQ(Running(), fresh);
}

TEST_F(LevelFlow, NoVideoKeepsThePopupOpenWithFeedback) {
    H.Boot();
    ASSERT_TRUE(H.FailCurrentLevel());
    // The fill rate goes to 0 before the loaded video is withdrawn, so a request made to replace
    // it cannot be filled.
    SimulatedNetwork::SetFillRate(0);
    SimulatedNetwork::Withdraw(AdFormat::Rewarded, H.RewardedUnitId());
    ASSERT_TRUE(H.PressWatchVideo());
    EXPECT_NE(H.OpenSecondChance(), nullptr);
    EXPECT_EQ(GameManager::UIManager()->LastFeedbackText(), "No video available!");
    // The popup finds out that there is no video before it asks for a show, so the level stays
    // undecided and the player can still refuse.
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 0);
}

// ---- Indexes, analytics, configuration faults ----

TEST_F(LevelFlow, LevelIndexWrapsAroundThePlayableList) {
    H.Boot();
    auto* levels = GameManager::LevelManager();
    ASSERT_EQ(levels->PlayableLevelCount(), 73);
    levels->LoadLevel(73, false);
    auto* s = LevelManager::Session();
    // CurrentLevelIndex keeps growing over the rounds, while ModdedLevelIndex picks the entry: 73
    // % 73 = 0, the first level again. The number shown is the growing index plus one, 74.
    EXPECT_EQ(s->CurrentLevelIndex(), 73);
    EXPECT_EQ(s->ModdedLevelIndex(), 0);
    EXPECT_EQ(s->CurrentLevelID(), GameMechBehaviours::Level::Enums::LevelIDs::Ca);
    EXPECT_EQ(H.LevelNumber(), 74);
    EXPECT_EQ(MiniGameObjectsUnderRunner(), 1);
    // 73 * 3 + 3 = 222 and 222 % 73 = 3, so the fourth entry of the list plays.
    levels->LoadLevel(73 * 3 + 3, false);
    EXPECT_EQ(LevelManager::Session()->CurrentLevelID(), GameMechBehaviours::Level::Enums::LevelIDs::Pa);
    EXPECT_EQ(LevelManager::Session()->CurrentLevelSessionMoneysLeftCount(), 0);
}

TEST_F(LevelFlow, TheSavedLevelIsWhereTheGameStarts) {
    // Stored before Boot, which reads it for the first load. Index 80 shows as level 81 and plays
    // entry 80 % 73 = 7.
    engine::Store::SetInt("__FISHLEVELSAVEKEY__", 80);
    H.Boot();
    EXPECT_EQ(H.LevelNumber(), 81);
    EXPECT_EQ(LevelManager::Session()->ModdedLevelIndex(), 7);
}

TEST_F(LevelFlow, LevelCompleteAnalyticsCarryTheLevelAndTracing) {
    UsePlaceholderRoad();
    H.Boot();
    GameManager::LevelManager()->LoadLevel(2, false); // token 2 is "Fa", on its placeholder card
    // Drops what the boot and the two loads have logged, so that the win accounts for both events
    // below.
    heist::sdks::EventLog::Clear();
    ASSERT_TRUE(H.WinCurrentLevel());
    auto events = H.AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "GD_LevelComplete");
    // The tracing names the control under the winning tap and the level of
    // the latest ad opportunity (the interstitial tried at this level's load).
    GameHarness::TextFields expected{
        {"LevelNumber", "3"},   {"LevelTag", "Fa"},
        {"ScreenName", "Game"}, {"TriggerAction", "MiniGames/PlaceholderCollectDiamonds"},
        {"LevelIndex", "2"},    {"PrevOppLevelIndex", "2"}};
    EXPECT_EQ(H.Fields(events[0]), expected);
    EXPECT_EQ(events[1].Name, "GD_EventComplete");
    GameHarness::TextFields funnel{
        {"LevelIndex", "2"}, {"LevelTag", "Fa"}, {"EventName", "GD_LevelComplete"}};
    EXPECT_EQ(H.Fields(events[1]), funnel);
}

TEST_F(LevelFlow, MicroGameOrdersAreReadAtTheLevelsOwnToken) {
    // The first token has no record (AH plays no kind): the playable list is
    // shorter than the order, and the micro-game entries must not shift.
    // Named twice, it is reported once.
    // Entry 7 names no micro game, so the level plays at once.
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"2AHa5\",\"7Ca4\",\"AHa\",\"La\""));
    engine::LogCapture log;
    H.Boot();
    // AHa stands in the order twice, as the first and the third token, yet gives one message.
    EXPECT_EQ(log.Count("LevelManager: level AHa of the level order has no record; skipped"), 1);
    ASSERT_EQ(GameManager::LevelManager()->PlayableLevelCount(), 2);
    auto* s = LevelManager::Session();
    EXPECT_EQ(s->ModdedLevelIndex(), 0);
    // The session keeps two positions: 0 among the playable levels and 1 in the full order, where
    // the skipped AHa still takes up a place.
    EXPECT_EQ(s->LevelOrderIndex(), 1);
    // Read from "7Ca4" at order index 1. Looking up the playable index 0 would give 2 and 5, the
    // micro games of the skipped "2AHa5".
    EXPECT_EQ(GameConfig::FrontMicroGameAt(s->LevelOrderIndex()), 7);
    EXPECT_EQ(GameConfig::EndMicroGameAt(s->LevelOrderIndex()), 4);
    // A shorter order set later is read bounds-checked: no micro game, no crash.
    GameConfig::SetFrontMicroGameOrder({});
    GameConfig::SetEndMicroGameOrder({});
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_EQ(LevelManager::Session()->CurrentLevelID(), GameMechBehaviours::Level::Enums::LevelIDs::La);
}

TEST_F(LevelFlow, AnOrderWithoutPlayableLevelsStartsNothing) {
    // AHa has no record, so the playable list ends up empty although the order is not.
    GameConfig::SetLevelOrder({GameMechBehaviours::Level::Enums::LevelIDs::AHa});
    engine::LogCapture log;
    H.Boot();
    EXPECT_TRUE(log.Contains("No Levels Found!", engine::LogLevel::Error));
    // With no session and no minigame, code that runs after such a boot has to cope with null for
    // both.
    EXPECT_EQ(LevelManager::Session(), nullptr);
    EXPECT_EQ(Running(), nullptr);
    H.Seconds(1.0);
    HudRestart(); // nothing is attached, nothing happens
    EXPECT_EQ(Running(), nullptr);
}

// A level that cannot start is passed over: the road goes on at once and the
// index after it is saved, so neither this run nor the next stops there.
struct BrokenTemplateCase {
    const char* Name;
    bool Throws; // the template is there but its builder throws; else there is none
    const char* Logged;
};

// Level 1 boots normally. Its template is then spoiled in the way the row names, and a restart
// makes the runner need it again.
class BrokenTemplate : public LevelFlow, public ::testing::WithParamInterface<BrokenTemplateCase> {};

TEST_P(BrokenTemplate, TheLevelIsLoggedAndSkippedAndTheIndexAfterItSaved) {
    UsePlaceholderRoad(); // the second level is a placeholder card
    const BrokenTemplateCase& c = GetParam();
    H.Boot();
    ASSERT_EQ(LevelManager::Session()->MiniGameType(), MiniGameTypes::HouseRobbery); // level 1, "Ca"
    // A reference to the runner's own list, so erasing from it takes the template away from the
    // next load.
    auto& prefabs = Runner()._miniGamePrefabs;
    if (c.Throws) {
        // The return type is written out because a lambda that only throws would otherwise be
        // taken to return void.
        ReplaceTemplate(engine::Template(
            "Test.Throwing", []() -> engine::GameObject* { throw std::runtime_error("broken mesh"); }));
    } else {
        std::erase_if(prefabs, [](auto& p) { return p.GameType == MiniGameTypes::HouseRobbery; });
    }
    engine::LogCapture log;
    HudRestart();
    EXPECT_TRUE(log.Contains(c.Logged, engine::LogLevel::Error));
    // The message counts levels from 1 and the save from 0, so level 1 is index 0 and the value
    // saved for the level after it is 1.
    EXPECT_TRUE(log.Contains("LevelManager: level 1 (Ca) could not start; skipped", engine::LogLevel::Error));
    // The next level plays at once, and the save points past the broken one.
    ASSERT_NE(Running(), nullptr);
    EXPECT_NE(Running()->GameType(), MiniGameTypes::HouseRobbery);
    EXPECT_EQ(H.LevelNumber(), 2);
    EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 1);
    ASSERT_TRUE(H.WinCurrentLevel());
    // The win of level 2, index 1, saves 2: the skip has not disturbed the normal counting.
    EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplate,
    ::testing::Values(BrokenTemplateCase{"Missing", false,
                                         "MiniGameSystemManager: no template for minigame kind HouseRobbery"},
                      BrokenTemplateCase{
                          "Throwing", true,
                          "MiniGameSystemManager: template \"Test.Throwing\" failed to build"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelFlowAcrossRuns, ABrokenLevelIsSkippedOnTheNextRunToo) {
    // Declared outside the block, so the saved data outlives the first harness. That harness must
    // be gone before the second is built, as both use the same static game state.
    std::shared_ptr<engine::MemoryStore> disk;
    {
        GameHarness first;
        UsePlaceholderRoad();
        first.Boot();
        auto& prefabs = GameManager::MiniGameSystemManager()->_miniGamePrefabs;
        std::erase_if(prefabs, [](auto& p) { return p.GameType == MiniGameTypes::HouseRobbery; });
        // Loads level 1 again, now without its template. The skip saves index 1, and that is what
        // the second run picks up.
        UI::Panels::GamePanelUI::RestartLevelClicked.Raise();
        first.Frame();
        disk = first.Disk();
    }
    GameHarness second(disk);
    UsePlaceholderRoad();
    second.Boot();
    EXPECT_EQ(second.LevelNumber(), 2);
    ASSERT_NE(second.Current(), nullptr);
}

TEST_F(LevelFlow, WhenNoLevelCanStartTheRoadStopsWithAnError) {
    // Two entries of the same kind. Since the index wraps around the list, skipping has to stop
    // after one round or it would go on for ever.
    heist::testing::UsePlaceholderCards("\"Ca\",\"Ca\"");
    H.Boot();
    ASSERT_EQ(GameManager::LevelManager()->PlayableLevelCount(), 2);
    Runner()._miniGamePrefabs.clear();
    engine::LogCapture log;
    HudRestart();
    EXPECT_TRUE(log.Contains("LevelManager: no level of the order can start", engine::LogLevel::Error));
    EXPECT_EQ(Running(), nullptr);
    // Each was passed over once: the save points past both.
    EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), 2);
}

TEST_F(LevelFlow, InitialisationRunsOnce) {
    H.Boot();
    FlowRecorder rec;
    // Taken after Boot as a baseline for the repeated calls below. A second subscription would
    // handle each completed level twice, saving its money and index again.
    int completedHandlers = LevelManager::LevelSessionCompleted.SubscriberCount();
    // Calls the start-up steps again, from the managers down to the level manager. Each has to
    // notice that it has run: no event is raised and no level is loaded.
    GameManager::Instance()->InitializeManagers();
    GameManager::Instance()->OnFetchingCompleted(true);
    GameManager::LevelManager()->Initialize();
    EXPECT_TRUE(rec.Events.empty());
    EXPECT_EQ(LevelManager::LevelSessionCompleted.SubscriberCount(), completedHandlers);
    EXPECT_EQ(GameManager::LevelManager()->PlayableLevelCount(), 73);
}

TEST_F(LevelFlow, RateUsIsOfferedFromTheConfiguredLevelOn) {
    // Placeholder cards only, which a tap wins and a long press fails, whatever minigames are real by now.
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"Ca\",\"Ca\""));
    H.Boot();
    auto* rateUs = GameManager::UIManager()->GetOverlayUI<AndroidRateUs>(
        Managers::UIManager::OverlayTypes::AndroidRateUsOverlayUI);
    ASSERT_NE(rateUs, nullptr);
    // The index is one less than the level number, so 9997 is level 9998, the last one below the
    // threshold that applies here.
    GameManager::LevelManager()->LoadLevel(9997, false); // level 9998
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(rateUs->EnableCount(), 0);
    ASSERT_TRUE(H.WaitForNextLevel()); // level 9999
    ASSERT_TRUE(H.FailCurrentLevel());
    ASSERT_TRUE(H.PressNoThanks());
    // Longer than the two waits after a refusal: 0.5 s until the loss and 0.5 s for the snapshot.
    H.Seconds(1.2);
    EXPECT_EQ(rateUs->EnableCount(), 1); // a failed level counts too
}

TEST_F(LevelFlow, HasPlayedThisMiniGameBeforeOnceAnyLevelOfItsCodeCompleted) {
    heist::testing::UsePlaceholderCards("\"Fa\",\"Fb\"");
    H.Boot();
    EXPECT_FALSE(LevelManager::Session()->HasPlayedThisMiniGameBefore());
    // The first level is lost on purpose. The played mark belongs to completion and not to
    // winning, and it is kept per level code, so Fa counts for Fb.
    ASSERT_TRUE(H.FailCurrentLevel());
    ASSERT_TRUE(H.PressNoThanks());
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_EQ(LevelManager::Session()->CurrentLevelID(), GameMechBehaviours::Level::Enums::LevelIDs::Fb);
    EXPECT_TRUE(LevelManager::Session()->HasPlayedThisMiniGameBefore());
}

TEST_F(LevelFlow, RenderOverridesHoldWhileTheMinigameRunsAndFogGoesWithIt) {
    H.Boot();
    engine::GameObject* sunObject = engine::GameObject::Create("TestSun");
    auto* customSun = sunObject->AddComponent<engine::Light>();
    ReplaceTemplate(
        MakeTemplate<FoggyGame>(LevelManager::Session()->MiniGameType(), [customSun](FoggyGame& g) {
            g._useFog = true;
            g._fogColor = engine::Color(1, 0, 0, 1);
            g._fogStart = 2;
            g._fogEnd = 20;
            g._useSkyBoxAsEnvironmentLightingSource = false;
            g._ambientColor = engine::Color(0, 0, 1, 1);
            g._useCustomShadowDistance = true;
            g._customShadowDistance = 12;
            g._customSun = customSun;
        }));
    // Read before the restart puts the test minigame's values in place, so the checks at the end
    // have the original ones to compare with.
    auto defaultSun = engine::RenderSettings::Sun;
    bool defaultFog = engine::RenderSettings::Fog;
    HudRestart();
    EXPECT_TRUE(engine::RenderSettings::Fog);
    EXPECT_EQ(engine::RenderSettings::FogColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(engine::RenderSettings::AmbientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(engine::QualitySettings::ShadowDistance(), 12.0f);
    EXPECT_EQ(engine::RenderSettings::Sun.Get(), customSun);
    // The scene's own sun is switched off while the custom one stands in for it, so the two do not
    // light the minigame together.
    EXPECT_FALSE(defaultSun->GetGameObject()->ActiveSelf());

    Running()->FinishMiniGame(true);
    // Past the 0.5 s snapshot delay. Until then the finished minigame is still there, and its fog
    // and sun with it.
    H.Seconds(0.6);
    EXPECT_EQ(engine::RenderSettings::Fog, defaultFog);
    EXPECT_EQ(engine::RenderSettings::Sun, defaultSun);
    EXPECT_TRUE(defaultSun->GetGameObject()->ActiveSelf());
    // Ambient light and shadow distance stay until the next start sets them.
    EXPECT_EQ(engine::RenderSettings::AmbientLight, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(engine::QualitySettings::ShadowDistance(), 12.0f);
}

TEST_F(LevelFlow, TheServicesFindTheFlowByName) {
    H.Boot();
    auto* runner = engine::TypeRegistry::FindType("Managers.MiniGameSystemManager");
    ASSERT_NE(runner, nullptr);
    // Compares addresses: the registry has to hand out the event itself and not a copy, or a hook
    // attached by name would hear nothing.
    EXPECT_EQ(runner->FindStaticEvent("MiniGameStarted"), &MiniGameSystemManager::MiniGameStarted);
    auto* levels = engine::TypeRegistry::FindType("Managers.LevelManager");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->FindStaticEvent("LevelSessionStarted"), &LevelManager::LevelSessionStarted);
    auto* session = engine::TypeRegistry::FindType("Managers.LevelManager+SessionData");
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->HasProperty("IsMiniGame"));

    // A start hook found by name hears the next start first, before the level relay.
    Strings heard;
    // An erased handler gets its arguments as std::any. The cast must name the exact type that was
    // raised, MiniGameTypes, or it throws.
    auto hook = runner->FindStaticEvent("MiniGameStarted")->AttachErased([&](engine::ArgsView args) {
        heard.push_back(std::string("hook ") +
                        std::string(Managers::NameOf(std::any_cast<MiniGameTypes>(args[0]))));
    });
    auto relay = LevelManager::LevelSessionStarted.Attach([&] { heard.push_back("LevelSessionStarted"); });
    HudRestart();
    // The events are static and the handlers refer to locals of this test, so both are detached
    // before it ends.
    runner->FindStaticEvent("MiniGameStarted")->Detach(hook);
    LevelManager::LevelSessionStarted.Detach(relay);
    EXPECT_EQ(heard, (Strings{"hook HouseRobbery", "LevelSessionStarted"}));
}

} // namespace
