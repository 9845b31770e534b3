// The key road and the chest room in the real main scene: keys from the
// bubble (or a minigame's own) into the slots, the third one stopping the
// game for the room, the room's keys, chests, videos and buttons, and the
// level's end held until the room has closed.
#include "ads/QG_AdUtility.h"
#include "content/screens/ChestRoomContent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/MiniGames/MiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/ScreenTestSupport.h"
#include "tests/support/PictureTest.h"
#include "tests/support/SkipOrFailInCi.h"

#include <set>

namespace heist::testing {
namespace {

namespace co = GameMechBehaviours::MetaMiniGames::ChestOpening;
using Keys = Managers::RewardedKeysManager;
using Data = Managers::GameDataManager;
using Room = co::ChestOpeningMetaMiniGameManager;
using AdResult = Tesselark::Quillgate::AdResult;
using sdk::mediation::SimulatedNetwork;

// Single letters A to Z followed by AA to AH, 26 + 8 = 34 names. The static is filled on the first
// call, so the returned reference stays valid between tests.
const std::vector<std::string>& AllGames() {
    static const std::vector<std::string> games = [] {
        std::vector<std::string> g;
        for (char c = 'A'; c <= 'Z'; ++c)
            g.push_back(std::string(1, c));
        for (char c = 'A'; c <= 'H'; ++c)
            g.push_back(std::string("A") + c);
        return g;
    }();
    return games;
}

// Fixture that counts room openings, room closings and finished levels through static events while
// the real scene runs. It does not boot by itself: a test first sets the configuration it needs,
// then boots, mostly through BootKeyRoad().
class ChestRoomTest : public ScreensTest {
protected:
    // The two session sums are static and would carry amounts over from an earlier test, which
    // would spoil the exact totals expected of the close event. The handlers are attached before
    // any boot, so nothing raised while booting is missed.
    void SetUp() override {
        Keys::SetSessionScoreOnlyNonRewarded(0);
        Keys::SetSessionSecondaryScoreOnlyNonRewarded(0);
        _opened = Keys::RewardedGameOpened.Attach([this] { ++Opened; });
        _closed = Keys::RewardedGameClosed.Attach([this] { ++Closed; });
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters) { ++Completed; });
    }
    // The handlers capture this fixture and must be gone before it is destroyed. Fill rate, time
    // scale and configuration are global: a test may end with the room still open and time at 0,
    // or with the network filling nothing, and the next test must not inherit that.
    void TearDown() override {
        Keys::RewardedGameOpened.Detach(_opened);
        Keys::RewardedGameClosed.Detach(_closed);
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        SimulatedNetwork::SetFillRate(1);
        engine::Time::SetTimeScale(1);
        GameConfig::ResetToDefaults();
    }
    // Every level a key level, booted.
    void BootKeyRoad() {
        // The list is in place before the boot, so the first level already is a key level and its
        // bubble can be waited for. The ASSERT returns from this helper on failure, which is why
        // it has to be void.
        GameConfig::SetKeyUsingGames(AllGames());
        H.Boot();
        ASSERT_TRUE(WaitForBubble());
    }
    // The bubble's overlay opens some time after the level starts, so this steps the game until it
    // is there and gives up with false after 1.0.
    bool WaitForBubble() {
        return H.StepUntil(
            [] { return UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedKeyOverlayUI); }, 1.0);
    }
    static Keys& K() { return *Keys::Instance(); }
    // Dereferences the scene's reference unchecked, so it may be used after a boot and not before.
    static Room& R() { return *K()._heavenchestOpeningMetaMiniGameManager.Get(); }
    static UI::Overlays::Floating3DItemOverlayUIElements::Floating3DRewardedKeyBubbleUIElement& Bubble() {
        return *UI().GetOverlayUI<UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI>(
                        OverlayTypes::Floating3DRewardedKeyOverlayUI)
                    ->KeyBubble();
    }
    // Keys saved on earlier levels; this level's key is still to come.
    void SaveKeysFromEarlierLevels(int n) {
        // Goes straight to the data manager and leaves the bubble on screen alone. Keep n at 2 or
        // less from an empty count: a third call opens the room by itself, as the key slots test
        // shows.
        for (int i = 0; i < n; ++i)
            GameManager::GameDataManager()->OnRewardedKeyBubblePopped();
        // A popped key also counts for the running level, and a level that has its key brings no
        // bubble. Zeroing the level's count makes the keys look older while the total stays at n.
        engine::Store::SetInt(Keys::THISLEVELCOLLECTEDKEYCOUNT, 0);
    }
    // Waits for Open and not just for the end of Closed: between the two lies an opening phase of
    // about half a second in which the room has not been announced yet.
    bool WaitForRoom() {
        return H.StepUntil([] { return Keys::Instance()->ChestRoomState() == Keys::RoomState::Open; }, 2.0);
    }
    // Opens the room over the running level with the third key.
    void OpenRoomWithThirdKey() {
        // Two saved keys plus the one from the bubble make the three that open the room. The level
        // is still being played, so no finish is held back behind this visit.
        SaveKeysFromEarlierLevels(2);
        Bubble().Pop(true);
        ASSERT_TRUE(WaitForRoom());
    }
    // Sorts by type: the chests that cast to ChestBehaviour are the ones opened with keys. The
    // list is built anew on each call, so it follows the room's current order.
    std::vector<co::ChestBehaviour*> NormalChests() const {
        std::vector<co::ChestBehaviour*> out;
        for (auto& c : R()._chests)
            if (auto* n = dynamic_cast<co::ChestBehaviour*>(c.Get())) out.push_back(n);
        return out;
    }
    // Throws instead of returning null, so a scene without the chest ends the test with a readable
    // message and callers can use the reference directly.
    co::RewardedChestBehaviour& Golden() const {
        for (auto& c : R()._chests)
            if (auto* g = dynamic_cast<co::RewardedChestBehaviour*>(c.Get())) return *g;
        throw std::runtime_error("no golden chest");
    }
    // Null once all key chests are open; OpenAChest() turns that into -1.
    co::ChestBehaviour* ClosedChest() const {
        for (auto* c : NormalChests())
            if (!c->IsOpened()) return c;
        return nullptr;
    }
    // Taps a closed chest and waits for it to pay; the amount it paid.
    int OpenAChest() {
        // Returns -1 for three failures: no closed chest left, a tap that did not open the chest
        // (no usable key), or no payment within 2.0. Callers compare the result with 0 or with the
        // configured minimum, so each of these fails the test.
        co::ChestBehaviour* chest = ClosedChest();
        if (!chest) return -1;
        // A chest pays into one of two currencies, so the sum of both is compared. With 100 and 20
        // before and 100 and 55 after, the sum goes from 120 to 155 and the result is 35.
        int before = Data::Score() + Data::SecondaryScore();
        chest->OnPointerClick(engine::PointerEventData());
        // The chest is marked open inside the tap, while the money comes later from the
        // animation's event. That is why the first is checked at once and the second is waited
        // for.
        if (!chest->IsOpened()) return -1;
        if (!H.StepUntil([&] { return Data::Score() + Data::SecondaryScore() > before; }, 2.0)) return -1;
        return Data::Score() + Data::SecondaryScore() - before;
    }
    // Looks at direct children and skips those without a chest component, so decoration on a stand
    // does not count as a chest.
    static std::vector<co::BaseChestBehaviour*> ChestsOn(engine::Transform& stand) {
        std::vector<co::BaseChestBehaviour*> on;
        for (int i = 0; i < stand.ChildCount(); ++i)
            if (auto* c = stand.GetChild(i)->GetGameObject()->GetComponent<co::BaseChestBehaviour>())
                on.push_back(c);
        return on;
    }
    // An unset reference counts as not shown. ActiveInHierarchy also catches a button that is
    // active itself under a hidden parent.
    static bool Shown(const engine::Ref<engine::ui::Button>& b) {
        return b.Get() && b->GetGameObject()->ActiveInHierarchy();
    }
    // Counts since the harness began, not since the last call. Tests that care about one action
    // take the number before it and compare with that number plus one.
    int Sent(const std::string& name) const { return int(H.AnalyticsEventsNamed(name).size()); }
    static std::string Field(const sdks::EventLogEntry& e, const std::string& key) {
        for (auto& [k, v] : GameHarness::Fields(e))
            if (k == key) return v;
        return "<none>";
    }
    // A rewarded video needs time to load, so tests that want one wait here before they tap. A tap
    // without a loaded video gives the "No video available!" message instead.
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 3.0);
    }

    // Raised by the handlers from SetUp(). They start at 0 for each test, since a new fixture
    // object is made for each.
    int Opened = 0, Closed = 0, Completed = 0;

private:
    engine::Subscription _opened, _closed, _completed;
};

TEST_F(ChestRoomTest, TheRoomHasEnoughChestsForBothRoundsOfKeysAndEveryChestPaysAtItsOpenedEvent) {
    H.Boot();
    Room& room = R();
    int normal = 0, rewarded = 0;
    for (auto& c : room._chests) {
        ASSERT_NE(c.Get(), nullptr);
        (c->IsRewarded() ? rewarded : normal) += 1;
        ASSERT_NE(c->_animator.Get(), nullptr);
        // The room runs with the time scale at 0. An animator on scaled time would stand still
        // there, its "Opened" event would not fire, and the chest would stay open without paying.
        EXPECT_EQ(c->_animator->UpdateMode, engine::AnimatorUpdateMode::UnscaledTime);
        ASSERT_NE(c->_moneyAmountText.Get(), nullptr);
        // Searches the clips of all layers and states for an OnAnimEvent call with the argument
        // "Opened". One hit is enough; states without a clip are skipped.
        bool opened = false;
        for (auto& layer : c->_animator->Controller()->Layers)
            for (auto& state : layer.States)
                if (state.Clip)
                    for (auto& e : state.Clip->Events)
                        opened = opened || (e.FunctionName == "OnAnimEvent" &&
                                            e.Argument == engine::MethodArg(std::string("Opened")));
        EXPECT_TRUE(opened) << c->GetGameObject()->Path();
    }
    EXPECT_EQ(rewarded, 1);
    // The keys can be used twice, once on entering and once more after the video. With 3 keys that
    // is up to 6 key chests in one visit, so fewer would leave a paid key without a chest.
    EXPECT_GE(normal, 2 * int(room._keyBehaviours.size()));
    // More stands than chests would leave a stand empty; the reopening test expects exactly one
    // chest on each.
    EXPECT_LE(room._chestParents.size(), room._chests.size());
    EXPECT_EQ(room._keyBehaviours.size(), size_t(content::screens::ChestRoomKeys));
    for (auto& k : room._keyBehaviours) {
        ASSERT_NE(k->_animator.Get(), nullptr);
        EXPECT_EQ(k->_animator->UpdateMode, engine::AnimatorUpdateMode::UnscaledTime);
    }
    // At least one key chest has to pay the secondary currency, otherwise that look would not
    // appear in the room at all.
    bool secondary = false;
    for (auto* c : NormalChests())
        secondary = secondary || !c->IsPrimaryScore();
    EXPECT_TRUE(secondary) << "both looks of money";
    EXPECT_FALSE(room.GetGameObject()->ActiveSelf()) << "closed until opened";
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI))
        << "the built-in configuration shows no key slots";
}

TEST_F(ChestRoomTest,
       TheThirdKeyAtTheFinishOpensTheRoomOverAStoppedGameAndTheLevelGoesOnASecondAfterItCloses) {
    BootKeyRoad();
    SaveKeysFromEarlierLevels(2);
    auto* miniGame = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    engine::GameObject* camera = miniGame->MiniGameCamera()->GetGameObject();
    // Taken before the finish, so that the pop made by the finish itself can be told from earlier
    // ones.
    int pops = Sent("GD_KeyBalloon_Pop");

    H.Tap(); // the card wins without the bubble popped
    // Stops at the first state other than Closed, which is the start of the opening phase. Waiting
    // for Open would skip the moment the next checks look at: key count already 0, time already
    // stopped, room not yet announced.
    ASSERT_TRUE(
        H.StepUntil([] { return Keys::Instance()->ChestRoomState() != Keys::RoomState::Closed; }, 2.0));
    EXPECT_EQ(Sent("GD_KeyBalloon_Pop"), pops + 1) << "the finish popped the bubble";
    EXPECT_EQ(Field(H.AnalyticsEventsNamed("GD_KeyBalloon_Pop").back(), "DuringLevel"), "0");
    EXPECT_EQ(Data::KeyCount(), 0) << "zeroed as the room opens";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Opened, 0);
    // The opening is pinned between two points: nothing after 0.4, opened after 0.4 + 0.15 = 0.55.
    // Since the time scale is 0 meanwhile, the delay has to run on unscaled time.
    H.Seconds(0.4);
    EXPECT_EQ(Opened, 0);
    H.Seconds(0.15);
    EXPECT_EQ(Opened, 1);
    EXPECT_TRUE(R().GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(camera->ActiveSelf()) << "the room replaces the minigame on screen";

    // The player looks around for a while: time stays stopped, the level waits.
    H.Seconds(3.0);
    EXPECT_EQ(Completed, 0);
    R().OnNoThanksClicked();
    // Time runs again inside the click, before the room has gone. The close event is sent at the
    // same moment, while RewardedGameClosed comes only with the end of the closing, checked at
    // 0.55.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_EQ(Sent("UI_Screen_ChestRoom_Close"), 1);
    H.Seconds(0.55);
    EXPECT_EQ(Closed, 1);
    EXPECT_FALSE(R().GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(camera->ActiveSelf());
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI))
        << "the built-in configuration shows no key slots";
    // 0.55 + 0.8 = 1.35 after the click the level is still held. The hold counts from the end of
    // the closing and not from the click, or it would be over by now.
    H.Seconds(0.8);
    EXPECT_EQ(Completed, 0) << "held a second after the room closed";
    EXPECT_TRUE(H.StepUntil([&] { return Completed == 1; }, 1.5));
    // The finished level clears its own key count, so the next key level can bring a bubble again.
    EXPECT_EQ(Keys::CollectedKeyCountOnThisLevel(), 0);
}

TEST_F(ChestRoomTest, AKeyPoppedDuringPlayCountsOnceAndTheFinishGoesOnAtOnce) {
    BootKeyRoad();
    Bubble().Pop(true);
    EXPECT_EQ(Data::KeyCount(), 1);
    EXPECT_EQ(Keys::CollectedKeyCountOnThisLevel(), 1);
    // Taken after the pop during play, so an unchanged number means that the finish sent no second
    // pop.
    int pops = Sent("GD_KeyBalloon_Pop");
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(Sent("GD_KeyBalloon_Pop"), pops) << "nothing more to pop";
    EXPECT_EQ(Data::KeyCount(), 1);
    EXPECT_EQ(Opened, 0);
}

TEST_F(ChestRoomTest, ARestartAfterTheKeyBringsNoBubbleUntilTheNextKeyLevel) {
    BootKeyRoad();
    Bubble().Pop(true);
    GameManager::LevelManager()->OnRestartLevelClicked();
    // Leaves the reloaded level time to bring up a bubble if it wanted to; checking at once would
    // pass even if one were on its way.
    H.Seconds(0.5);
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedKeyOverlayUI));
    EXPECT_EQ(Keys::CollectedKeyCountOnThisLevel(), 1) << "the restart keeps the level's key";
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_TRUE(WaitForBubble());
    // Still the one key from before the restart: neither the restart nor the new level's unpopped
    // bubble adds to the total.
    EXPECT_EQ(Data::KeyCount(), 1);
}

TEST_F(ChestRoomTest, AMinigamesOwnKeyFliesIntoTheSlotsCountsAndCanOpenTheRoom) {
    BootKeyRoad();
    SaveKeysFromEarlierLevels(1);
    Managers::MiniGameSystemManager::MiniGameInGameKeyCollected.Raise(engine::Vector3(100, 200, 0),
                                                                      engine::Quaternion::Identity());
    // Checked right after the raise: the key counts inside the event, 1 + 1 = 2, without waiting
    // for its flight into the slots.
    EXPECT_EQ(Data::KeyCount(), 2);
    // The same position again is still a new key. It is the third, so it opens the room without
    // the bubble being popped.
    Managers::MiniGameSystemManager::MiniGameInGameKeyCollected.Raise(engine::Vector3(100, 200, 0),
                                                                      engine::Quaternion::Identity());
    EXPECT_TRUE(WaitForRoom());
}

TEST_F(ChestRoomTest, TheCloseEventSumsTheKeyChestsOfEveryRoomButNotTheVideoChest) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    // The event is raised directly to get known amounts instead of random ones. The arguments are
    // the amount, whether it is the video chest, and whether it pays the primary currency: 40 + 60
    // = 100 primary, 25 secondary, and the 1000 is left out.
    co::BaseChestBehaviour::ChestOpened.Raise(40, false, true);
    co::BaseChestBehaviour::ChestOpened.Raise(60, false, true);
    co::BaseChestBehaviour::ChestOpened.Raise(1000, true, true);
    co::BaseChestBehaviour::ChestOpened.Raise(25, false, false);
    R().OnNoThanksClicked();
    auto first = H.AnalyticsEventsNamed("UI_Screen_ChestRoom_Close").back();
    EXPECT_EQ(Field(first, "TotalPrimaryMoney"), "100");
    EXPECT_EQ(Field(first, "TotalSecondaryMoney"), "25");
    EXPECT_EQ(Field(first, "LevelIndex"), std::to_string(GameHarness::LevelNumber()));
    // The closing takes about half a second and must be over before the level is won.
    H.Seconds(0.6);
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    ASSERT_TRUE(WaitForBubble());
    OpenRoomWithThirdKey();
    co::BaseChestBehaviour::ChestOpened.Raise(15, false, true);
    R().OnNoThanksClicked();
    auto second = H.AnalyticsEventsNamed("UI_Screen_ChestRoom_Close").back();
    // The sums carry on from room to room: 100 from the first visit plus 15 from this one.
    EXPECT_EQ(Field(second, "TotalPrimaryMoney"), "115");
}

TEST_F(ChestRoomTest, ThreeKeysOpenThreeChestsThenBothButtonsShow) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    EXPECT_FALSE(Shown(R()._watchRewardedButton));
    EXPECT_FALSE(Shown(R()._noThanksButton));
    int score = Data::Score() + Data::SecondaryScore();
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        int amount = OpenAChest();
        ASSERT_GE(amount, GameConfig::NormalChestMinScore());
        ASSERT_LE(amount, GameConfig::NormalChestMaxScore());
        paid += amount;
        // Looked at right after each payment: the button is absent after the first and second
        // chest and there as soon as the third has paid.
        EXPECT_EQ(Shown(R()._noThanksButton), i == 2);
    }
    EXPECT_EQ(Data::Score() + Data::SecondaryScore(), score + paid);
    EXPECT_TRUE(Shown(R()._watchRewardedButton));
    EXPECT_EQ(R().GetUsableKey(), nullptr);
    // No key left: a closed chest stays closed.
    co::ChestBehaviour* closed = ClosedChest();
    // The tap is accepted but finds no usable key, so it must leave the chest as it was.
    closed->OnPointerClick(engine::PointerEventData());
    EXPECT_FALSE(closed->IsOpened());
    // Longer than the second after which a room with all its keys spent ends by itself; here the
    // video offer is still open, so the room has to stay.
    H.Seconds(2.0);
    EXPECT_EQ(K().ChestRoomState(), Keys::RoomState::Open) << "the player decides";
}

TEST_F(ChestRoomTest, ThreeMoreKeysForAVideoOpenThreeMoreChestsAndTheRoomEndsASecondLater) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(OpenAChest(), 0);
    ASSERT_TRUE(WaitForVideo());
    // Scripts how the next rewarded show ends: "watch" is a video seen to its end, which earns the
    // reward.
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
    int clicks = Sent("UI_Button_Rewarded_MoreKeys");
    R().OnWatchRewardedClicked();
    EXPECT_EQ(Sent("UI_Button_Rewarded_MoreKeys"), clicks + 1);
    // The offer goes away at the click, before the video has answered, so it cannot be taken
    // twice.
    EXPECT_FALSE(Shown(R()._watchRewardedButton));
    // The new keys come with the video's outcome, some time after the click. Tapping chests before
    // that would find no key.
    ASSERT_TRUE(H.StepUntil(
        [] { return Keys::Instance()->_heavenchestOpeningMetaMiniGameManager->X3KeysAreUsed(); }, 4.0));
    EXPECT_FALSE(Shown(R()._noThanksButton));
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(OpenAChest(), 0);
    // The room is still open as the sixth chest pays, and leaves that state within 1.2 without a
    // click, since neither keys nor the video offer remain.
    EXPECT_EQ(K().ChestRoomState(), Keys::RoomState::Open);
    EXPECT_TRUE(H.StepUntil([] { return Keys::Instance()->ChestRoomState() != Keys::RoomState::Open; }, 1.2));
}

TEST_F(ChestRoomTest, AVideoThatDoesNotRewardTakesTheOfferAwayAndLeavesNoThanks) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(OpenAChest(), 0);
    ASSERT_TRUE(WaitForVideo());
    // "close" ends the show without a reward. The room must stop waiting all the same, or the
    // player would be left with no button at all.
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"close"}));
    R().OnWatchRewardedClicked();
    ASSERT_TRUE(H.StepUntil(
        [] { return !Keys::Instance()->_heavenchestOpeningMetaMiniGameManager->IsWaitingForVideo(); }, 4.0));
    EXPECT_FALSE(R().X3KeysAreUsed());
    EXPECT_FALSE(Shown(R()._watchRewardedButton));
    EXPECT_TRUE(Shown(R()._noThanksButton));
}

TEST_F(ChestRoomTest, WithoutAVideoTheRoomSaysSoAndBothOffersStay) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(OpenAChest(), 0);
    // Both steps are needed: the fill rate stops new videos from loading, and the withdrawal takes
    // away the one already loaded.
    SimulatedNetwork::SetFillRate(0);
    SimulatedNetwork::Withdraw(sdk::mediation::AdFormat::Rewarded, H.RewardedUnitId());
    ASSERT_FALSE(QG_AdUtility::HasRewardedVideo());
    int feedback = UI().FeedbackCount();
    R().OnWatchRewardedClicked();
    EXPECT_EQ(UI().FeedbackCount(), feedback + 1);
    EXPECT_EQ(UI().LastFeedbackText(), "No video available!");
    EXPECT_TRUE(Shown(R()._watchRewardedButton));
    EXPECT_TRUE(Shown(R()._noThanksButton));
    // The golden chest uses the same message, so the count goes up by 2 in all. It must not stay
    // blocked after the refusal, or it could not be tried again later.
    Golden().OnPointerClick(engine::PointerEventData());
    EXPECT_EQ(UI().FeedbackCount(), feedback + 2);
    EXPECT_FALSE(Golden().IsClickBlocked()) << "tappable again";
}

// The parameter is the number of key chests opened before the golden one: 0 on entering, 1 in
// between, 3 when the keys are spent and both buttons are showing.
class GoldenChestMoment : public ChestRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenChestMoment, TheGoldenChestOpensForAVideoAtAnyMomentAndPaysTheMegaAmount) {
    int keyChestsBefore = GetParam();
    BootKeyRoad();
    OpenRoomWithThirdKey();
    for (int i = 0; i < keyChestsBefore; ++i)
        ASSERT_GT(OpenAChest(), 0);
    ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
    int clicks = Sent("UI_Button_Rewarded_Chest");
    int score = Data::Score();
    // Taken after the key chests have paid, so any change from here on could come only from the
    // golden chest.
    int keySums = Keys::SessionScoreOnlyNonRewarded();
    Golden().OnPointerClick(engine::PointerEventData());
    EXPECT_EQ(Sent("UI_Button_Rewarded_Chest"), clicks + 1);
    EXPECT_TRUE(Golden().IsClickBlocked());
    // The second tap falls while the first is still waiting for its video. It must send no event,
    // or one video would be logged as two requests.
    Golden().OnPointerClick(engine::PointerEventData());
    EXPECT_EQ(Sent("UI_Button_Rewarded_Chest"), clicks + 1) << "one tap at a time";
    ASSERT_TRUE(H.StepUntil([&] { return Data::Score() > score; }, 4.0));
    EXPECT_GE(Data::Score() - score, 750);
    EXPECT_LE(Data::Score() - score, 1500);
    EXPECT_EQ(Keys::SessionScoreOnlyNonRewarded(), keySums) << "a video chest is not in the sums";
    EXPECT_TRUE(Golden().IsClickBlocked()) << "open until the next visit";
    // No key went into it.
    int usable = 0;
    for (auto& k : R()._keyBehaviours)
        usable += k->IsUsed() ? 0 : 1;
    // Keys are spent by key chests alone. With one opened before, 3 - 1 = 2 must still be usable
    // after the golden chest has paid.
    EXPECT_EQ(usable, 3 - keyChestsBefore);
}

INSTANTIATE_TEST_SUITE_P(BeforeBetweenAfter, GoldenChestMoment, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "After" + std::to_string(info.param) + "KeyChests"; });

TEST_F(ChestRoomTest, AnOutcomeOfAnotherPlacementIsIgnoredAndTheChestKeepsWaiting) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
    int score = Data::Score();
    Golden().OnPointerClick(engine::PointerEventData());
    ASSERT_TRUE(Golden().IsWaitingForVideo());
    // Same ad unit, other placement: the outcome is broadcast to all listeners, so the placement
    // has to decide whose it is. The room ignores it as well, although the placement is its own,
    // because it is not waiting for a video.
    QG_AdUtility::OnRewardedAdWatched.Raise(H.RewardedUnitId(), "3MoreKeys", AdResult::REWARD);
    EXPECT_TRUE(Golden().IsWaitingForVideo());
    EXPECT_EQ(Data::Score(), score);
    EXPECT_FALSE(R().X3KeysAreUsed()) << "the room did not ask for it";
    // The chest's own outcome still arrives and pays, so the foreign one did not end its waiting.
    ASSERT_TRUE(H.StepUntil([&] { return Data::Score() > score; }, 4.0));
}

TEST_F(ChestRoomTest, AReopenedRoomResetsItsKeysChestsAndGoldenChestAndDealsThemAnew) {
    BootKeyRoad();
    OpenRoomWithThirdKey();
    std::set<std::vector<std::string>> deals;
    // Writes one visit's layout as the chest names in stand order. An empty stand gives an empty
    // string, so the later names keep their positions.
    auto deal = [this] {
        std::vector<std::string> d;
        for (auto& stand : R()._chestParents) {
            std::vector<co::BaseChestBehaviour*> on = ChestsOn(*stand);
            EXPECT_EQ(on.size(), 1u);
            d.push_back(on.empty() ? std::string() : on[0]->GetGameObject()->Name);
        }
        return d;
    };
    // The first visit leaves a used key, an open chest and an open golden chest behind; the
    // following visits check that all of it was reset.
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(visit);
        if (visit > 0) {
            EXPECT_FALSE(Golden().IsClickBlocked());
            for (auto* c : NormalChests())
                EXPECT_FALSE(c->IsOpened());
            for (auto& k : R()._keyBehaviours)
                EXPECT_FALSE(k->IsUsed());
        }
        deals.insert(deal());
        ASSERT_GT(OpenAChest(), 0);
        // The next video loads only later: the golden chest is opened on the first visit.
        if (visit == 0) {
            ASSERT_TRUE(WaitForVideo());
            ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
            Golden().OnPointerClick(engine::PointerEventData());
            ASSERT_TRUE(H.StepUntil([&] { return !Golden().IsWaitingForVideo(); }, 4.0));
            ASSERT_TRUE(Golden().IsClickBlocked());
        }
        R().OnNoThanksClicked();
        // Waits for the closing to end, so that the next third key meets a closed room.
        ASSERT_TRUE(
            H.StepUntil([] { return Keys::Instance()->ChestRoomState() == Keys::RoomState::Closed; }, 1.0));
        // Straight back in, as three more keys would bring it.
        SaveKeysFromEarlierLevels(2);
        // Two saved keys plus this one. The data manager is called directly because this level's
        // bubble has already been popped.
        GameManager::GameDataManager()->OnRewardedKeyBubblePopped();
        ASSERT_TRUE(WaitForRoom());
    }
    // A shuffle may deal the same layout again, so two different ones among the four visits are
    // enough.
    EXPECT_GT(deals.size(), 1u) << "the chests change places";
}

TEST_F(ChestRoomTest, ARestartDuringTheClosingStillClosesTheRoomAndDropsTheHeldFinish) {
    BootKeyRoad();
    SaveKeysFromEarlierLevels(2);
    H.Tap();
    ASSERT_TRUE(WaitForRoom());
    R().OnNoThanksClicked();
    // 0.2 lies inside the closing of about half a second. The 0.4 after the restart brings it to
    // 0.6, when the closing must be over in spite of the reload.
    H.Seconds(0.2);
    GameManager::LevelManager()->OnRestartLevelClicked();
    H.Seconds(0.4);
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(K().ChestRoomState(), Keys::RoomState::Closed);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(R().GetGameObject()->ActiveInHierarchy());
    // Twice the second for which a finish is held after the room, so a leftover one would have
    // shown up by now.
    H.Seconds(2.0);
    EXPECT_EQ(Completed, 0) << "the old play's finish belongs to no one";
    auto* miniGame = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    ASSERT_NE(miniGame, nullptr);
    EXPECT_TRUE(miniGame->MiniGameCamera()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(H.WinCurrentLevel()) << "the reloaded level plays on";
}

TEST(ChestRoomKeyCount, ADamagedSavedCountAboveThreeStillOpensTheRoom) {
    // Kept outside the block: the shared pointer lets the saved data outlive the first harness,
    // and the second one boots from it like a restarted app.
    std::shared_ptr<engine::MemoryStore> disk;
    {
        GameHarness first;
        first.Boot();
        engine::Store::SetInt("__REWARDEDKEYKEY__", 5);
        first.Frames(2);
        disk = first.Disk();
    }
    GameHarness second(disk);
    GameConfig::SetKeyUsingGames(AllGames());
    second.Boot();
    ASSERT_EQ(Data::KeyCount(), 5);
    ASSERT_TRUE(second.StepUntil(
        [] {
            return Managers::UIManager::IsOverlayOpen(
                Managers::UIManager::OverlayTypes::Floating3DRewardedKeyOverlayUI);
        },
        1.0));
    // The count goes from 5 to 6. A check for exactly three would let it pass and the room would
    // stay shut for good; the opening also brings the damaged count back to 0.
    GameManager::GameDataManager()->OnRewardedKeyBubblePopped();
    EXPECT_NE(Keys::Instance()->ChestRoomState(), Keys::RoomState::Closed);
    EXPECT_EQ(Data::KeyCount(), 0);
    // There is no fixture here to restore the global configuration, so the test does it itself.
    GameConfig::ResetToDefaults();
}

TEST(ChestRoomKeySlots, WithTheKeyRoadConfiguredTheSlotsShowAtStartAndComeBackAfterTheRoom) {
    GameHarness h;
    GameConfig::SetKeyUsingGames(AllGames());
    // The slots are off by default, so the key games alone would not show them. Both settings are
    // made before the boot because the overlay is expected right at the start.
    GameConfig::SetCanShowKeySlotsOverlay(true);
    h.Boot();
    h.Frames(2);
    using Types = Managers::UIManager::OverlayTypes;
    EXPECT_TRUE(Managers::UIManager::IsOverlayOpen(Types::KeySlotsRect3DOverlayUI));
    for (int i = 0; i < 3; ++i)
        GameManager::GameDataManager()->OnRewardedKeyBubblePopped();
    ASSERT_TRUE(h.StepUntil([] { return Keys::Instance()->ChestRoomState() == Keys::RoomState::Open; }, 2.0));
    EXPECT_FALSE(Managers::UIManager::IsOverlayOpen(Types::KeySlotsRect3DOverlayUI))
        << "the room covers them";
    Keys::ChestOpeningMetaMiniGameManager()->OnNoThanksClicked();
    ASSERT_TRUE(
        h.StepUntil([] { return Keys::Instance()->ChestRoomState() == Keys::RoomState::Closed; }, 2.0));
    EXPECT_TRUE(Managers::UIManager::IsOverlayOpen(Types::KeySlotsRect3DOverlayUI));
    GameConfig::ResetToDefaults();
}

} // namespace
} // namespace heist::testing

namespace heist::testing {
namespace {

// What a player sees of the room mid-visit: two chests open with their
// amounts, one key left, the golden chest waiting.
TEST_F(ChestRoomTest, PictureOfTheRoomMidVisitWithTwoChestsOpen) {
    // Settings changed by an earlier test would change the picture, so drawing starts from the
    // defaults.
    engine::Render::ResetSettings();
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok)
        HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
    // The same size as the renderer's surface, so that the layout fits the captured frame.
    engine::Screen::SetResolution(360, 780, false);
    GameConfig::SetPrimaryMoneyBubbleGames({});
    BootKeyRoad();
    OpenRoomWithThirdKey();
    EXPECT_GT(OpenAChest(), 0);
    EXPECT_GT(OpenAChest(), 0);
    H.Seconds(0.5);
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/screens/golden",
                              "chest_room_mid_visit"));
    // The other tests run without a renderer and at 720 x 1280; leaving either behind would change
    // their layout.
    engine::Renderer::Shutdown();
    engine::Render::ResetSettings();
    engine::Screen::SetResolution(720, 1280, false);
}

} // namespace
} // namespace heist::testing
