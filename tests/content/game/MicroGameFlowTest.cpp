// Micro games on the real main scene: which one a level's order asks for,
// the stopped time while one is up, the rewarded and buy buttons with every
// kind of video outcome, the closing analytics beside the level's own, a
// restarted level, an end micro game before the key check, and the 2D micro
// game that takes over its minigame's look.
#include "ads/QG_AdUtility.h"
#include "content/items/RewardedItemDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/Template/TemplateMiniGameManager.h"
#include "screens/MicroGames/MysteryBox.h"
#include "screens/MicroGames/Sashimi.h"
#include "screens/MicroGames/SashimiWithMoney.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

using heist::testing::FlowRecorder;
using heist::testing::GameHarness;
using Managers::ItemStatus;
using Managers::LevelManager;
using Managers::MicroGameSystemManager;
using Managers::MicroGameTypes;
using Managers::MiniGameSystemManager;
using Managers::MiniGameTypes;
using AdResult = Tesselark::Quillgate::AdResult;

namespace {

// Constructing the harness does not boot the game. A test sets up its store, recorder or level
// order first and then boots, and Runner and Item are meant for use after that.
class MicroGames : public ::testing::Test {
protected:
    GameHarness H;

    static MicroGameSystemManager& Runner() { return *MicroGameSystemManager::Instance(); }
    // Null can mean that there is no runner, no current micro game, one that is not an
    // ItemMicroGame, or one that is no longer shown. The last case lets tests use null as the sign
    // of closing, even while the runner may still hold the object.
    static ItemMicroGame* Up() {
        auto* runner = MicroGameSystemManager::Instance();
        auto* game = runner ? dynamic_cast<ItemMicroGame*>(runner->CurrentMicroGameManager()) : nullptr;
        return game && game->IsShown() ? game : nullptr;
    }
    static ItemStatus Item(MiniGameTypes kind, int id) {
        return GameManager::RewardedObjectManager()->GetItemData(kind, id);
    }
    // A missing button counts as unusable, so EXPECT_FALSE(Usable(...)) alone does not prove that
    // the button exists. Press asserts that part.
    static bool Usable(const engine::Ref<engine::ui::Button>& b) { return b.Get() && b->Interactable; }
    // The assertion needs a void function and leaves only this helper when it fails, so the
    // calling test runs on. Interactable is not looked at here.
    static void Press(const engine::Ref<engine::ui::Button>& b) {
        ASSERT_TRUE(b.Get());
        b->Press();
    }
    // The video ad (one second of play) has had time to be answered.
    void WaitForOutcome() { H.Seconds(2.5); }
    // The result is returned rather than asserted so that the caller can stop its own body with
    // ASSERT_TRUE.
    bool WaitClosed() {
        return H.StepUntil([] { return !Up(); }, 5.0);
    }
    // The order is a comma-separated list of quoted level tokens. A digit before the token asks
    // for a front micro game and a digit after it for an end one: "2Ya" opens a MysteryBox before
    // the level, "Ya2" after it. The cards have to be in place before Boot, and a failed setup
    // returns without booting.
    void BootOn(const char* order) {
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(order));
        H.Boot();
    }
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 20.0);
    }
    // Names come out in the order the events were sent, and an event without a ScreenName field
    // adds nothing. Comparing the whole list therefore checks number and order at once.
    static std::vector<std::string> ScreenNames() {
        std::vector<std::string> names;
        for (auto& e : GameHarness::AnalyticsEventsNamed("GD_LevelComplete"))
            for (auto& [k, v] : GameHarness::Fields(e))
                if (k == "ScreenName") names.push_back(v);
        return names;
    }
};

} // namespace

TEST_F(MicroGames, WithoutOrdersEveryTokenAsksForNoMicroGame) {
    GameConfig::SetLevelOrder({GameMechBehaviours::Level::Enums::LevelIDs::Ya,
                               GameMechBehaviours::Level::Enums::LevelIDs::Ca,
                               GameMechBehaviours::Level::Enums::LevelIDs::Ja});
    H.Boot();
    // The lists stay parallel to the level order, with -1 at each position that has no micro game:
    // three plain tokens give three entries.
    EXPECT_EQ(GameConfig::FrontMicroGameOrder(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(GameConfig::EndMicroGameOrder(), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Up(), nullptr);
    // Asks the check directly with a kind of -2, which must be refused even with these three flags
    // true and 100 passed.
    EXPECT_FALSE(Runner().CheckMicroGameCanBeOpened(true, MiniGameTypes::DroneRobbery, MicroGameTypes(-2),
                                                    true, true, true, 100, false));
}

// A plain TEST, because the loop builds a harness of its own for each case instead of sharing the
// fixture's.
TEST(MicroGameOrders, AnEntryNamesTheKindItOpensOrNothing) {
    struct Case {
        const char* Order;
        // Empty when the order must lead straight into the minigame.
        std::optional<MicroGameTypes> Opens;
    };
    // The leading digit selects the kind: 1 gives SashimiCharacterRW, 2 MysteryBox and 3 Spinner.
    // A digit beyond the range must behave like no digit at all.
    const Case cases[] = {
        {"\"2Ya\"", MicroGameTypes::MysteryBox},
        {"\"7Ya\"", std::nullopt}, // past the last kind
        {"\"Ya\"", std::nullopt},  // no entry
        {"\"3Ya\"", MicroGameTypes::Spinner},
        {"\"1AEa\"", MicroGameTypes::SashimiCharacterRW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Order);
        // Scoped to the iteration, so one case's game is torn down before the next boots, also
        // when the loop continues early.
        GameHarness h;
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(c.Order));
        h.Boot();
        auto* runner = MicroGameSystemManager::Instance();
        ASSERT_NE(runner, nullptr);
        // Read from the runner rather than through a cast to ItemMicroGame, so the check holds for
        // a kind with another base class too.
        auto* game = runner->CurrentMicroGameManager();
        if (!c.Opens) {
            EXPECT_EQ(game, nullptr);
            // The minigame plays at once.
            ASSERT_NE(h.Current(), nullptr);
            EXPECT_TRUE(h.Current()->GetGameObject()->ActiveSelf());
            continue;
        }
        ASSERT_NE(game, nullptr);
        // Reading the optional is valid here because the empty cases have left through the
        // continue above.
        EXPECT_EQ(game->MicroGameType(), *c.Opens);
    }
}

TEST_F(MicroGames, AFrontMicroGameStopsTimeHidesTheLevelAndHandsItBackWhenSkipped) {
    // The recorder has to exist before the boot, since both the session start and the front micro
    // game's start are raised during it.
    FlowRecorder rec;
    BootOn("\"2Ya\",\"Ca\"");
    ItemMicroGame* box = Up();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<MysteryBox*>(box), nullptr);
    // The placement is the minigame's name followed by the micro game's. The rewarded outcome is
    // matched against this string.
    EXPECT_EQ(box->Placement(), "DroneRobberyMysteryBox");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The level's minigame already exists behind the micro game, but its object is kept inactive.
    EXPECT_FALSE(H.Current()->GetGameObject()->ActiveSelf());
    auto* hud = GameManager::UIManager()->GetPanelUI<UI::Panels::GamePanelUI>(
        Managers::UIManager::PanelTypes::GamePanel);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->_hideableObjects.Get());
    EXPECT_FALSE(hud->_hideableObjects->ActiveSelf());
    // The session started before the micro game showed.
    auto started = std::find(rec.Events.begin(), rec.Events.end(), "LevelSessionStarted");
    auto micro = std::find(rec.Events.begin(), rec.Events.end(), "FrontMicroGameStarted");
    // Only this iterator needs the check. If the session start were missing, started would be
    // end() and the comparison below would fail by itself, but a missing micro game would let it
    // pass.
    ASSERT_NE(micro, rec.Events.end());
    EXPECT_LT(started, micro);
    EXPECT_EQ(rec.Count("FrontMicroGameFinished"), 0);
    // The offer is the one locked item, shown with its picture and name.
    EXPECT_EQ(box->ItemToChange(), 1);
    EXPECT_EQ(box->_changeableShowRewardedObjectName->GetText(), "Gold Drone");
    ASSERT_TRUE(box->_changeableShowRewardedObjectImage->Sprite);

    H.Seconds(1.0); // the intro plays on unscaled time
    Press(box->_noThanksButton);
    // Declining turns the other button off at once, before the closing has finished, so the offer
    // can't be taken while it goes away.
    EXPECT_FALSE(Usable(box->_rewardedButton));
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(H.Current()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hud->_hideableObjects->ActiveSelf());
    EXPECT_EQ(rec.Count("FrontMicroGameFinished"), 1);
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);
    EXPECT_EQ(GameHarness::AnalyticsEventsNamed("UI_Button_GiftBox_NoThanks").size(), 1u);
    // Up turns null as soon as the game is no longer shown, while its removal may take another
    // frame. The box pointer must not be used after this.
    H.Frame();
    EXPECT_EQ(Runner().CurrentMicroGameManager(), nullptr); // destroyed once closed

    // The micro game's own level-complete, then the level's.
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"MysteryBox", "Game"}));
    // The first event is the micro game's own, as the list above has just shown. It carries the
    // level's number and its bare tag, "Ya" without the digit 2.
    auto fields = GameHarness::Fields(GameHarness::AnalyticsEventsNamed("GD_LevelComplete").front());
    EXPECT_NE(
        std::find(fields.begin(), fields.end(), std::pair<std::string, std::string>("LevelNumber", "1")),
        fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), std::pair<std::string, std::string>("LevelTag", "Ya")),
              fields.end());
}

TEST_F(MicroGames, TheRewardedButtonGrantsOnlyOnItsOwnRewardedOutcome) {
    BootOn("\"2Ya\",\"Ca\"");
    ItemMicroGame* box = Up();
    ASSERT_NE(box, nullptr);
    // The real unit id is used for the hand-raised events below, so that the placement is the only
    // thing wrong with them.
    std::string unit = GameHarness::RewardedUnitId();

    // No video yet: the message, and both buttons stay usable.
    if (!QG_AdUtility::HasRewardedVideo()) {
        // Runs only if no video has loaded yet. It comes before the answers are scripted, so this
        // press uses none of them up.
        Press(box->_rewardedButton);
        EXPECT_EQ(GameManager::UIManager()->LastFeedbackText(), "No video available!");
        EXPECT_TRUE(Usable(box->_rewardedButton));
        EXPECT_TRUE(Usable(box->_noThanksButton));
    }
    ASSERT_TRUE(WaitForVideo()); // loads run on real time, while the game's stands still
    // The answers are used up in order, one per show: the loop takes close and fail, and the last
    // press takes watch. Changing the number or order of presses means changing this list.
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"close", "fail", "watch"}));
    for (const char* answer : {"close", "fail"}) {
        SCOPED_TRACE(answer);
        // Each show uses up the loaded video, so the next press has to wait for another.
        ASSERT_TRUE(WaitForVideo());
        Press(box->_rewardedButton);
        EXPECT_FALSE(Usable(box->_rewardedButton)); // off while the video plays
        WaitForOutcome();
        // Compared with box rather than with null, to prove that the same instance stayed up.
        EXPECT_EQ(Up(), box);
        EXPECT_TRUE(Usable(box->_rewardedButton));
        EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);
    }
    // Another screen's reward is not this one's.
    QG_AdUtility::OnRewardedAdWatched.Raise(unit, "DroneRobbery", AdResult::REWARD);
    // The real placement plus one letter, while the one before is only its beginning. Together
    // they demand a match on the whole string, not on a prefix in either direction.
    QG_AdUtility::OnRewardedAdWatched.Raise(unit, "DroneRobberyMysteryBoxX", AdResult::REWARD);
    EXPECT_EQ(Up(), box);
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);

    ASSERT_TRUE(WaitForVideo());
    Press(box->_rewardedButton);
    ASSERT_TRUE(WaitClosed());
    // Granting also selects the new item, and the one selected before drops back to Unlock, so the
    // set keeps a single selected item.
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 0), ItemStatus::Unlock);
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Selected);
    // Other sets are untouched.
    EXPECT_EQ(Item(MiniGameTypes::SpyDart, 0), ItemStatus::Selected);
    EXPECT_EQ(Item(MiniGameTypes::SpyDart, 1), ItemStatus::Lock);
    // The close, fail and watch presses make three. The press without a video may add a fourth,
    // hence at least.
    EXPECT_GE(GameHarness::AnalyticsEventsNamed("UI_Button_Rewarded_GiftBox").size(), 3u);
}

TEST_F(MicroGames, TheBuyOfferTakesTheExactPriceAndDoesNothingWhenShort) {
    // Stored before the boot so that the game starts with exactly the price and the offer can
    // open.
    engine::Store::SetInt("__SCORESAVEKEY__", 50); // LaserCut's price
    BootOn("\"4Ka\",\"Ca\"");
    auto* offer = dynamic_cast<SashimiWithMoney*>(Up());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Prize(), 50);
    EXPECT_EQ(offer->_moneyText->GetText(), "50");
    H.Seconds(1.0);

    // The money went elsewhere meanwhile: pressing buy only says so to analytics.
    Managers::GameDataManager::OnBoughtItem(1);
    Press(offer->_rewardedButton);
    EXPECT_EQ(Up(), offer);
    EXPECT_TRUE(Usable(offer->_rewardedButton));
    // 50 less the 1 spent elsewhere. The refused press has taken nothing.
    EXPECT_EQ(Managers::GameDataManager::Score(), 49);
    EXPECT_EQ(Item(MiniGameTypes::LaserCut, 1), ItemStatus::Lock);
    EXPECT_EQ(GameHarness::AnalyticsEventsNamed("UI_Button_Item_Buy").size(), 1u);

    // Brings the score from 49 back to 50, so the next press pays the full price and leaves
    // exactly 0.
    Managers::GameDataManager::OnBonusGameScored(1);
    Press(offer->_rewardedButton);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
    EXPECT_EQ(Item(MiniGameTypes::LaserCut, 0), ItemStatus::Unlock);
    EXPECT_EQ(Item(MiniGameTypes::LaserCut, 1), ItemStatus::Selected);
}

TEST_F(MicroGames, ARestartedLevelNeverReopensItsFrontMicroGame) {
    BootOn("\"1AEa\",\"Ca\"");
    ItemMicroGame* pop = Up();
    ASSERT_NE(pop, nullptr);
    H.Seconds(1.0);
    Press(pop->_noThanksButton);
    ASSERT_TRUE(WaitClosed());
    UI::Panels::GamePanelUI::RestartLevelClicked.Raise();
    H.Frames(3);
    // Fetched again after the restart, because a pointer taken earlier may belong to the minigame
    // that was replaced.
    ASSERT_NE(H.Current(), nullptr);
    EXPECT_TRUE(H.Current()->ActivatedByRestart());
    EXPECT_EQ(Up(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(H.WinCurrentLevel());
}

TEST_F(MicroGames, AnEndMicroGameRunsBeforeTheKeyCheckAndTheLevelsEnd) {
    FlowRecorder rec;
    BootOn("\"Ya2\",\"Ca\"");
    EXPECT_EQ(Up(), nullptr);
    // A tap is enough to finish this level, but its session must stay open until the end micro
    // game has closed.
    H.Tap();
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 3.0));
    EXPECT_EQ(rec.Count("EndMicroGameStarted"), 1);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 0);
    H.Seconds(1.0);
    Press(Up()->_noThanksButton);
    // Waits for the session's completion instead of the closing, since completion is the later of
    // the two.
    ASSERT_TRUE(H.StepUntil([&] { return rec.Count("LevelSessionCompleted(true)") == 1; }, 5.0));
    auto closed = std::find(rec.Events.begin(), rec.Events.end(), "EndMicroGameFinished");
    auto completed = std::find(rec.Events.begin(), rec.Events.end(), "LevelSessionCompleted(true)");
    // A missing EndMicroGameFinished would make closed equal to end() and fail here. The wait
    // above has already proved that completed was found.
    EXPECT_LT(closed, completed);
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"MysteryBox", "Game"}));
}

namespace {

// A minigame with a look of its own: fog, its own sun and a camera somewhere.
class LookGame : public GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager {};

// The lambda captures by value because it runs when the template is instantiated, long after this
// function has returned.
engine::Template LookTemplate(MiniGameTypes kind, bool withPictures) {
    return engine::Template("Test.Look", [kind, withPictures] {
        auto* root = engine::GameObject::CreateDetached("LookGame");
        // The root is inactive while its parts are filled in and is handed over that way.
        root->SetActive(false);
        auto* game = root->AddComponent<LookGame>();
        game->_gameType = kind;
        // Has to come before the branch below, so that the clearing of the pictures has the last
        // word.
        heist::content::items::ApplyRewardedItemDisplay(*game, root);
        if (!withPictures) {
            // Items shown in 3D only, without pictures.
            game->RewardedObjectsShowIs2D = false;
            game->RewardedObjectSpritesHideable.Object.clear();
        }
        game->_useFog = true;
        // With the skybox ruled out as the light source, the flat colour below becomes the ambient
        // light, which the test sees as AmbientMode::Flat.
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = engine::Color(0.1f, 0.6f, 0.2f, 1);
        auto* sunObject = engine::GameObject::Create("OwnSun", root);
        game->_customSun = sunObject->AddComponent<engine::Light>();
        auto* cameraObject = engine::GameObject::Create("Camera", root);
        // Position, angles and field of view are all unusual, so a micro game camera that agrees
        // with them must have copied them.
        cameraObject->GetTransform()->SetPosition(engine::Vector3(3, 4, -7));
        cameraObject->GetTransform()->SetEulerAngles(engine::Vector3(20, 10, 0));
        game->_camera = cameraObject->AddComponent<engine::Camera>();
        game->_camera->FieldOfView = 42;
        return root;
    });
}

// Changes the manager's own list, so it needs a booted game and must run before a level of this
// kind is built. Its callers therefore put that level second in the order and swap the template
// while the first is up. A kind that is not in the list changes nothing.
void UseTemplateFor(MiniGameTypes kind, engine::Template t) {
    for (auto& p : GameManager::MiniGameSystemManager()->_miniGamePrefabs)
        if (p.GameType == kind) p.Template = t;
}

} // namespace

TEST_F(MicroGames, A2DMicroGameTakesItsMinigamesSkySunAmbientAndCameraWithFogOff) {
    BootOn("\"Ca\",\"1AEa\"");
    UseTemplateFor(MiniGameTypes::VerticalDodgeThief, LookTemplate(MiniGameTypes::VerticalDodgeThief, true));
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 5.0));
    ItemMicroGame* pop = Up();
    EXPECT_TRUE(pop->IsDrawnIn2D());
    auto* mg = MiniGameSystemManager::CurrentMiniGameManager();
    ASSERT_NE(mg, nullptr);
    EXPECT_EQ(engine::RenderSettings::Skybox, mg->CustomSkyBox());
    // Without this, two null skyboxes would satisfy the comparison above.
    ASSERT_TRUE(engine::RenderSettings::Skybox);
    EXPECT_EQ(engine::RenderSettings::Sun.Get(), mg->CustomSun().Get());
    EXPECT_EQ(engine::RenderSettings::AmbientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(engine::RenderSettings::AmbientLight, engine::Color(0.1f, 0.6f, 0.2f, 1));
    // The template turned fog on, so this shows that the micro game switched it off rather than
    // copied it.
    EXPECT_FALSE(engine::RenderSettings::Fog);
    auto* from = mg->MiniGameCamera();
    auto* to = pop->MicroGameCamera();
    EXPECT_EQ(to->GetTransform()->Position(), from->GetTransform()->Position());
    EXPECT_EQ(to->FieldOfView, 42.0f);
    // Nothing puts the minigame's fog back once the micro game closes.
    H.Seconds(1.0);
    Press(pop->_noThanksButton);
    ASSERT_TRUE(WaitClosed());
    EXPECT_FALSE(engine::RenderSettings::Fog);
}

TEST_F(MicroGames, AnOfferWithoutAPictureShowsNoneAndNoNameAndSaysSo) {
    BootOn("\"Ca\",\"2Ya\"");
    UseTemplateFor(MiniGameTypes::DroneRobbery, LookTemplate(MiniGameTypes::DroneRobbery, false));
    ASSERT_TRUE(H.WinCurrentLevel());
    // Capturing must begin before the wait, because the error is written while the offer opens.
    engine::LogCapture log;
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 5.0));
    ItemMicroGame* box = Up();
    // The picture's whole object is switched off, while the name stays in place with an empty
    // text.
    EXPECT_FALSE(box->_changeableShowRewardedObjectImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(box->_changeableShowRewardedObjectName->GetText(), "");
    EXPECT_TRUE(log.Contains("DroneRobbery has no picture for item 1", engine::LogLevel::Error));
}
