// The wheel of fortune on the real main scene, played through the pointer
// as a player would: its template, the free spins to the mega stage, the
// mega spin under every kind of video outcome, the item it grants or the
// money it pays, the stopped time it plays in, and when it may open.
#include "ads/QG_AdUtility.h"
#include "content/items/RewardedItemDisplay.h"
#include "content/screens/SpinnerContent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/Template/TemplateMiniGameManager.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/content/screens/WheelTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace wf = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;
using heist::testing::FlowRecorder;
using heist::testing::GameHarness;
using Managers::ItemStatus;
using Managers::MicroGameSystemManager;
using Managers::MicroGameTypes;
using Managers::MiniGameTypes;
using AdResult = Tesselark::Quillgate::AdResult;

// Boots the real main scene through the harness and plays the wheel of fortune with injected
// touches, checking money, item states, time scale and analytics events. The level order given to
// BootOn decides when the wheel comes. ThroughFreeSpins then uses up the free spins on the soft
// wheel, and the test presses either the rewarded button, whose video outcome is scripted
// beforehand, or the no-thanks button. Helpers reach the wheel through Up(), which is null once it
// has closed, so pointers and amounts needed later are taken while it is on screen. Two tests
// drive pieces directly instead: the bare template and a wheel with no levels.
class WheelOfFortune : public ::testing::Test {
protected:
    GameHarness H;
    std::vector<int> Paid;
    engine::Subscription _paidSub{};

    static wf::WheelOfFortuneManager* Up() { return heist::testing::wheel::Up(); }
    // Dereferences Up() and its current level unchecked, so call it only while the wheel is on
    // screen.
    static wf::WheelOfFortuneLevelManager& Level() { return *Up()->CurrentLevel(); }
    static ItemStatus Item(MiniGameTypes kind, int id) {
        return GameManager::RewardedObjectManager()->GetItemData(kind, id);
    }
    static int Money() { return Managers::GameDataManager::Score(); }
    static size_t Sent(const char* name) { return GameHarness::AnalyticsEventsNamed(name).size(); }

    // A failed ASSERT in here returns from this helper only and the test body goes on, which is
    // why callers check Up() next.
    void BootOn(const char* order, int turns = 1) {
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(order));
        H.Boot();
        // Set after Boot, when the wheel may already be up. The two-turn run relies on the wheel
        // still taking the new count into account.
        GameConfig::SetWheelTurnCount(turns);
    }
    bool WaitReady() { return heist::testing::wheel::WaitReady(H); }
    bool WaitClosed() {
        // Up() also turns null when the manager still exists but is no longer shown, so this waits
        // for hiding, not for destruction.
        return H.StepUntil([] { return !Up(); }, 10.0);
    }
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 20.0);
    }
    void TapOn(engine::GameObject* go) {
        // The shared TapOn asks Up() for its camera without a check, so a closed wheel has to fail
        // here instead of crashing there.
        ASSERT_NE(Up(), nullptr);
        heist::testing::wheel::TapOn(H, go);
    }
    void TapOn(const engine::Ref<wf::Wheel3DButton>& b) { TapOn(b->GetGameObject()); }
    // Every free spin on the turn button, until the mega wheel is ready.
    void ThroughFreeSpins() {
        // ASSERTs inside this loop leave only the helper. Tests that go on to use the mega stage
        // therefore check HasFatalFailure() right after the call.
        for (int i = 0; i < GameConfig::WheelTurnChance(); ++i) {
            ASSERT_TRUE(WaitReady());
            ASSERT_FALSE(Up()->CurrentIsRewarded());
            TapOn(Level().TurnButton);
            // The counter rises with the tap itself, not at the end of the spin: only the two
            // frames of TapOn have passed here.
            EXPECT_EQ(Up()->FreeSpinCounter(), i + 1);
        }
        ASSERT_TRUE(WaitReady());
        ASSERT_TRUE(Up()->CurrentIsRewarded());
    }
    // A watched video spins the mega wheel, which pays the money of the slice it stops on.
    void MegaSpinPaysItsSlice() {
        // Taken now because Level() can no longer be called once the wheel has closed.
        wf::RewardedWheel* mega = Level().RewardedWheel.Get();
        int money = Money();
        // The outcome is scripted before the tap, since the tap is what starts the show that
        // consumes it.
        ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
        ASSERT_TRUE(WaitForVideo());
        TapOn(Level().RewardedButton);
        // The spin starts only after the video has reported its reward, so rotation is waited for
        // and not expected right after the tap.
        ASSERT_TRUE(H.StepUntil([&] { return mega->IsRotating(); }, 5.0));
        // The stop is already chosen while the wheel turns. For example a remainder of 2 gives
        // slice 4, and a remainder of 0 gives slice 0.
        wf::Slice* stop = mega->SelectedSlice();
        ASSERT_NE(stop, nullptr);
        EXPECT_FALSE(stop->HoldsItem());
        // rotationCount is 6a + r, and r sixths stop on slice (6 - r) mod 6.
        EXPECT_EQ(stop, mega->SliceAt(wf::Wheel::SliceIndexFor(mega->rotationCount % 6)));
        // Copied out before the wait, so the last check does not depend on the slice outliving the
        // wheel.
        int prize = stop->_money;
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(Money(), money + prize);
    }
    // Looks at the whole hierarchy, so a button that is active itself but sits under an inactive
    // parent counts as hidden, and so does an unset reference.
    static bool Shown(const engine::Ref<wf::Wheel3DButton>& b) {
        return b.Get() && b->GetGameObject()->ActiveInHierarchy();
    }
    // True only with both buttons on; a false result says that at least one of them is off.
    static bool ButtonsEnabled() {
        return Level().RewardedButton->IsEnabled() && Level().NoThanksButton->IsEnabled();
    }
    // Keeps the order in which the events were sent, which lets tests check that the wheel's
    // completion comes before the level's. An event without the field adds nothing.
    static std::vector<std::string> ScreenNames() {
        std::vector<std::string> names;
        for (auto& e : GameHarness::AnalyticsEventsNamed("GD_LevelComplete"))
            for (auto& [k, v] : GameHarness::Fields(e))
                if (k == "ScreenName") names.push_back(v);
        return names;
    }
};

TEST(WheelOfFortuneTemplate, HasTwoWheelsOfSixSlicesAndEveryStateTheWheelPlays) {
    // The bare engine is enough here: the template is built and inspected without booting the
    // game.
    heist::testing::EngineHarness e;
    engine::GameObject* root = heist::content::screens::SpinnerTemplate().BuildDetached();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf()) << "nothing of it may run before it is shown";
    auto* game = root->GetComponent<wf::WheelOfFortuneManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->MicroGameType(), MicroGameTypes::Spinner);
    ASSERT_FALSE(game->_fortuneLevels.empty());
    wf::WheelOfFortuneLevelManager* level = game->_fortuneLevels.front().Get();
    ASSERT_NE(level, nullptr);
    // The casts give both wheels their common base type, so one loop can check them.
    for (wf::Wheel* wheel : {static_cast<wf::Wheel*>(level->SoftWheel.Get()),
                             static_cast<wf::Wheel*>(level->RewardedWheel.Get())}) {
        ASSERT_NE(wheel, nullptr);
        SCOPED_TRACE(wheel->GetGameObject()->Name);
        ASSERT_EQ(wheel->Slices.size(), size_t(wf::Wheel::SliceCount));
        // A slice wired into two places would still make the list six long, but would leave fewer
        // than six entries in this set.
        std::set<wf::Slice*> distinct;
        for (auto& s : wheel->Slices) {
            ASSERT_NE(s.Get(), nullptr);
            EXPECT_GT(s->_money, 0);
            ASSERT_NE(s->_text.Get(), nullptr);
            EXPECT_EQ(s->_text->Text, std::to_string(s->_money)); // shows what it pays
            EXPECT_NE(s->_obj.Get(), nullptr);
            EXPECT_NE(s->_objImage.Get(), nullptr);
            distinct.insert(s.Get());
        }
        EXPECT_EQ(distinct.size(), size_t(wf::Wheel::SliceCount));
        EXPECT_NE(wheel->WheelObject.Get(), nullptr);
        EXPECT_NE(wheel->Particles.Get(), nullptr);
        EXPECT_NE(wheel->Collider(), nullptr);
    }
    wf::RewardedWheel* mega = level->RewardedWheel.Get();
    // The item sits on the main slice and an item spin makes whole turns only, which stop on index
    // 0. The main slice must therefore be the first in the list.
    EXPECT_EQ(mega->_mainSlice.Get(), mega->Slices.front().Get());
    ASSERT_NE(mega->_animator.Get(), nullptr);
    EXPECT_TRUE(mega->_animator->HasState(0, wf::RewardedWheel::ShineState));
    EXPECT_TRUE(mega->_animator->HasParameter(wf::RewardedWheel::DirectionParameter,
                                              engine::AnimatorControllerParameterType::Float));
    for (wf::Wheel3DButton* b :
         {level->TurnButton.Get(), level->RewardedButton.Get(), level->NoThanksButton.Get()}) {
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->GetGameObject()->Name);
        auto* animator = b->GetGameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // The state names are data on each button, so a misspelt one would show only when played.
        // Each is looked up in that button's own animator.
        for (const std::string& state : {b->EnableName, b->DisableName, b->OnClickAnimName}) {
            EXPECT_FALSE(state.empty());
            EXPECT_TRUE(animator->HasState(0, state)) << state;
        }
        EXPECT_TRUE(animator->HasParameter(wf::Wheel3DButton::DirectionParameter,
                                           engine::AnimatorControllerParameterType::Float));
    }
    // Built detached from any scene, so the test destroys the tree itself.
    engine::Object::Destroy(root);
}

// WheelTurnChance free spins.
class WheelOfFortuneTurns : public WheelOfFortune, public ::testing::WithParamInterface<int> {};

// With two turns the first spin must lead to another free spin, and only the second to the mega
// stage. With one turn the first spin is also the last.
TEST_P(WheelOfFortuneTurns, TheFreeSpinsPayTheirSlicesAndTheLastOneBringsTheMegaStage) {
    const int turns = GetParam();
    BootOn("\"3Ya\",\"Ca\"", turns);
    ASSERT_NE(Up(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Only the turn button comes with the free wheel.
    EXPECT_TRUE(Shown(Level().TurnButton));
    EXPECT_FALSE(Shown(Level().RewardedButton));
    EXPECT_FALSE(Shown(Level().NoThanksButton));
    EXPECT_EQ(Up()->CurrentWheel(), Level().SoftWheel.Get());
    for (int i = 0; i < turns; ++i) {
        ASSERT_TRUE(WaitReady());
        // Checked before each spin, so with two turns the event must still be unsent after the
        // first one. It is expected once, after the loop.
        EXPECT_EQ(Sent(wf::WheelOfFortuneManager::LastSpinEvent), 0u);
        int before = Money();
        TapOn(Level().TurnButton);
        EXPECT_EQ(Up()->FreeSpinCounter(), i + 1);
        // The stopping slice is known as soon as the spin begins, which lets the test predict the
        // payment before the wheel stops.
        wf::Slice* stop = Level().SoftWheel->SelectedSlice();
        ASSERT_NE(stop, nullptr);
        // IsRotating stays true through the slice's presentation too, about 4.5 s in all, so the
        // limit of 6 leaves some room. The money must be there by the time it turns false.
        ASSERT_TRUE(H.StepUntil([] { return !Level().SoftWheel->IsRotating(); }, 6.0));
        EXPECT_EQ(Money(), before + stop->_money);
    }
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Sent(wf::WheelOfFortuneManager::LastSpinEvent), 1u);
    EXPECT_TRUE(Up()->CurrentIsRewarded());
    EXPECT_EQ(Up()->CurrentWheel(), Level().RewardedWheel.Get());
    // Both wheels belong to the same level object and swap by activation, so the free one has to
    // be off when the mega one is on.
    EXPECT_FALSE(Level().SoftWheel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Level().RewardedWheel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(Level().RewardedButton));
    EXPECT_TRUE(Shown(Level().NoThanksButton));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f); // the turn button left on stopped time
    EXPECT_FALSE(Shown(Level().TurnButton));
}

INSTANTIATE_TEST_SUITE_P(OneOrTwo, WheelOfFortuneTurns, ::testing::Values(1, 2));

TEST_F(WheelOfFortune, TheMegaSpinWaitsForItsOwnRewardedOutcomeThenGrantsTheItem) {
    BootOn("\"3Ya\",\"Ca\"");
    ASSERT_NE(Up(), nullptr);
    EXPECT_EQ(Up()->Placement(), "DroneRobberySpinner");
    // Item 1 is the one still locked at this point; the checks at the end find it granted.
    EXPECT_EQ(Up()->ItemToChange(), 1);
    ASSERT_TRUE(Level().RewardedWheel->CarriesItem());
    ThroughFreeSpins();
    // A fatal failure in the helper does not end this test by itself, and the lines below need the
    // mega stage to be up.
    if (HasFatalFailure()) return;
    wf::RewardedWheel* mega = Level().RewardedWheel.Get();
    int money = Money();

    // No video yet: the message, and the buttons come back.
    if (!QG_AdUtility::HasRewardedVideo()) {
        // Reached only if no video has loaded by now, so the test holds whether or not the free
        // spins took long enough for one.
        TapOn(Level().RewardedButton);
        EXPECT_EQ(GameManager::UIManager()->LastFeedbackText(), "No video available!");
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(mega->IsRotating());
    }
    // All four outcomes are queued at once and used one per show. The first three serve the loop,
    // and "watch" is left for the final press.
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"close", "fail", "throw", "watch"}));
    for (const char* answer : {"close", "fail", "throw"}) {
        SCOPED_TRACE(answer);
        // Without a loaded video the tap would end in the message checked above, and the scripted
        // answer would stay unused.
        ASSERT_TRUE(WaitForVideo());
        TapOn(Level().RewardedButton);
        // Off while the video plays (a failed show answers at once).
        if (std::string(answer) == "close") {
            EXPECT_FALSE(Level().RewardedButton->IsEnabled());
            // A tap on the wheel meanwhile asks for no second video.
            size_t asked = Sent(wf::WheelOfFortuneManager::MegaSpinEvent);
            TapOn(mega->GetGameObject());
            EXPECT_EQ(Sent(wf::WheelOfFortuneManager::MegaSpinEvent), asked);
        }
        // Gives the outcome time to arrive. All three answers must leave the same state: buttons
        // on, wheel still, item locked.
        H.Seconds(2.5);
        ASSERT_NE(Up(), nullptr);
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(mega->IsRotating());
        EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);
    }
    // Another screen's reward, or this one's without reward, only enables the buttons.
    std::string unit = GameHarness::RewardedUnitId();
    // Switched off by hand, so that finding both buttons on afterwards proves the raised event
    // turned them back on.
    Level().RewardedButton->Disable();
    // Same ad unit, other placement: a reward counts only when its placement matches the wheel's
    // own, "DroneRobberySpinner".
    QG_AdUtility::OnRewardedAdWatched.Raise(unit, "DroneRobberyMysteryBox", AdResult::REWARD);
    EXPECT_TRUE(ButtonsEnabled());
    QG_AdUtility::OnRewardedAdWatched.Raise(unit, "DroneRobberySpinner", AdResult::CLOSE);
    EXPECT_FALSE(mega->IsRotating());
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);

    size_t asked = Sent(wf::WheelOfFortuneManager::MegaSpinEvent);
    // Three presses met a video. The bound is a lower one because the press without a video
    // happens only if none had loaded.
    EXPECT_GE(asked, 3u);
    ASSERT_TRUE(WaitForVideo());
    TapOn(Level().RewardedButton);
    EXPECT_EQ(Sent(wf::WheelOfFortuneManager::MegaSpinEvent), asked + 1);
    ASSERT_TRUE(H.StepUntil([&] { return mega->IsRotating(); }, 5.0));
    EXPECT_FALSE(ButtonsEnabled()); // no second press during the spin
    // A wheel that carries an item does not stop at random: the rotation is a multiple of six
    // sixths, so it ends on slice 0, where the item is.
    EXPECT_EQ(mega->SelectedSlice(), mega->Slices.front().Get());
    EXPECT_EQ(mega->rotationCount % 6, 0);
    ASSERT_TRUE(WaitClosed());
    // Granting item 1 also selects it, and item 0 stays owned but is no longer the selected one.
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 0), ItemStatus::Unlock);
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Selected);
    EXPECT_EQ(Money(), money); // the item, not its slice's money
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The level behind the wheel has not been won yet, so only the wheel has reported a
    // completion.
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"Spinner"}));
}

TEST_F(WheelOfFortune, WithNothingLockedTheMegaWheelPaysARandomSlice) {
    // The wheel comes with the second level here, which leaves the first level for changing the
    // item data before it opens.
    BootOn("\"Ca\",\"3Ya\",\"Ca\"");
    // Must precede the win: the wheel that opens next picks its item from these states, and
    // unlocking item 1 leaves it none to offer.
    GameManager::RewardedObjectManager()->SetItemData(MiniGameTypes::DroneRobbery, 1, ItemStatus::Unlock);
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 5.0));
    // 0 stands for no item to give, so the mega wheel keeps money on all its slices.
    EXPECT_EQ(Up()->ItemToChange(), 0);
    wf::RewardedWheel* mega = Level().RewardedWheel.Get();
    EXPECT_FALSE(mega->CarriesItem());
    ThroughFreeSpins();
    if (HasFatalFailure()) return;
    MegaSpinPaysItsSlice();
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 0), ItemStatus::Selected);
}

// A minigame showing its items as told: in 2D (with or without pictures), in 3D, or neither way.
class ItemsGame : public GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager {};

// The arguments are captured by value because the builder runs later, when the level is created
// and this function has long returned.
engine::Template ItemsTemplate(MiniGameTypes kind, bool show2D, bool show3D, bool pictures) {
    return engine::Template("Test.ItemsGame", [=] {
        auto* root = engine::GameObject::CreateDetached("ItemsGame");
        // Kept inactive while it is put together, so nothing runs on half-set fields.
        root->SetActive(false);
        auto* game = root->AddComponent<ItemsGame>();
        game->_gameType = kind;
        // The regular item display goes on first; the flags and the cleared pictures below then
        // have the last word.
        heist::content::items::ApplyRewardedItemDisplay(*game, root);
        game->RewardedObjectsShowIs2D = show2D;
        game->RewardedObjectsShowIs3D = show3D;
        // Leaves the 2D flag as given, which makes a minigame that claims to show its items in 2D
        // but has no picture for them.
        if (!pictures) game->RewardedObjectSpritesHideable.Object.clear();
        auto* cameraObject = engine::GameObject::Create("Camera", root);
        game->_camera = cameraObject->AddComponent<engine::Camera>();
        return root;
    });
}

// Level 1 is won, then the wheel opens before DroneRobbery drawn by `t`.
void OpenBeforeDroneRobberyDrawnBy(GameHarness& h, engine::Template t) {
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"Ca\",\"3Ya\",\"Ca\""));
    h.Boot();
    // The prefab list is there to change only after Boot, and the swap must come before the win
    // that brings the second level. The loop takes references, so the list itself is changed.
    for (auto& p : GameManager::MiniGameSystemManager()->_miniGamePrefabs)
        if (p.GameType == MiniGameTypes::DroneRobbery) p.Template = t;
    // The wheel is not up yet on return; callers still wait for Up().
    ASSERT_TRUE(h.WinCurrentLevel());
}

// Items said to be in 2D but without pictures (true), or shown neither way (false).
class WheelOfFortuneUnshownItems : public WheelOfFortune, public ::testing::WithParamInterface<bool> {};

TEST_P(WheelOfFortuneUnshownItems, LeaveTheMoneyOnTheWheel) {
    const bool claims2D = GetParam();
    // Starts capturing before the boot, since the message is logged while the wheel opens.
    engine::LogCapture log;
    OpenBeforeDroneRobberyDrawnBy(H, ItemsTemplate(MiniGameTypes::DroneRobbery, claims2D, false, false));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 5.0));
    // The locked item is still the one to change; what fails is only showing it, so the wheel
    // falls back to money.
    EXPECT_EQ(Up()->ItemToChange(), 1);
    wf::RewardedWheel* mega = Level().RewardedWheel.Get();
    EXPECT_FALSE(mega->CarriesItem());
    EXPECT_TRUE(mega->_mainSlice->_text->GetGameObject()->ActiveSelf());
    // An error belongs only to the contradictory set-up, 2D without pictures. Showing items
    // neither way is a valid choice and must log nothing.
    EXPECT_EQ(log.Contains("has nothing to show item 1", engine::LogLevel::Error), claims2D);
    ThroughFreeSpins();
    if (HasFatalFailure()) return;
    MegaSpinPaysItsSlice();
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);
}

// Bool() runs both cases, false and true.
INSTANTIATE_TEST_SUITE_P(TwoDWithoutPicturesOrNeither, WheelOfFortuneUnshownItems, ::testing::Bool());

TEST_F(WheelOfFortune, AnItemShownIn3DStandsOnTheMainSliceAsAFreshCopy) {
    OpenBeforeDroneRobberyDrawnBy(H, ItemsTemplate(MiniGameTypes::DroneRobbery, false, true, true));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 5.0));
    EXPECT_EQ(Up()->ItemToChange(), 1);
    EXPECT_TRUE(Level().RewardedWheel->CarriesItem());
    wf::Slice* main = Level().RewardedWheel->_mainSlice.Get();
    EXPECT_TRUE(main->HoldsItem());
    // The slice's own picture and its amount give way to the 3D copy.
    EXPECT_FALSE(main->_obj->ActiveSelf());
    EXPECT_FALSE(main->_text->GetGameObject()->ActiveSelf());
    // The copy is looked for under the parent of the slice's picture object, so it must stand on
    // this slice and not elsewhere in the scene.
    engine::GameObject* copy = main->_obj->GetTransform()->Parent()->GetGameObject()->Find("Gold Drone");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    // The minigame keeps its own display object where it was.
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    ASSERT_NE(mg, nullptr);
    ASSERT_FALSE(mg->RewardedGameObjects().empty());
    engine::GameObject* own = mg->RewardedGameObjects().front().Get();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(copy, own);
    // Different parents show that the minigame's object was not moved onto the wheel.
    EXPECT_NE(own->GetTransform()->Parent(), copy->GetTransform()->Parent());
}

TEST_F(WheelOfFortune, NoThanksLeavesWithoutASpinAndHandsTheLevelBack) {
    // Created before the boot so that it records the flow from the start.
    FlowRecorder rec;
    BootOn("\"3Ya\",\"Ca\"");
    ThroughFreeSpins();
    if (HasFatalFailure()) return;
    wf::RewardedWheel* mega = Level().RewardedWheel.Get();
    TapOn(Level().NoThanksButton);
    EXPECT_EQ(Sent(wf::WheelOfFortuneManager::NoThanksEvent), 1u);
    EXPECT_FALSE(ButtonsEnabled());
    // A second tap while the wheel leaves does nothing more.
    TapOn(Level().NoThanksButton);
    // These taps need the wheel still on screen, as TapOn asserts. The leaving animation has to
    // outlast the two frames each tap takes.
    TapOn(Level().RewardedButton);
    TapOn(mega->GetGameObject());
    EXPECT_EQ(Sent(wf::WheelOfFortuneManager::NoThanksEvent), 1u);
    EXPECT_EQ(Sent(wf::WheelOfFortuneManager::MegaSpinEvent), 0u);
    EXPECT_FALSE(mega->IsRotating());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Item(MiniGameTypes::DroneRobbery, 1), ItemStatus::Lock);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_NE(H.Current(), nullptr);
    EXPECT_TRUE(H.Current()->GetGameObject()->ActiveSelf());
    // The extra taps must not finish the visit a second time, or the flow behind it would advance
    // twice.
    EXPECT_EQ(rec.Count("FrontMicroGameFinished"), 1);
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"Spinner", "Game"}));
}

TEST_F(WheelOfFortune, AWholeVisitPlaysOnStoppedTimeAndIgnoresTapsWhileAnimating) {
    BootOn("\"3Ya\",\"Ca\"");
    ASSERT_NE(Up(), nullptr);
    wf::SoftWheel* free = Level().SoftWheel.Get();
    // The free wheel appears over half a second; a tap meanwhile spins nothing.
    EXPECT_TRUE(Up()->AnimInProgress());
    TapOn(free->GetGameObject());
    // An early tap is dropped, not queued: the counter is still 0 when the wheel is ready and the
    // next tap brings it to 1.
    EXPECT_EQ(Up()->FreeSpinCounter(), 0);
    ASSERT_TRUE(WaitReady());
    EXPECT_NEAR(free->GetTransform()->LocalScale().x, 1.0f, 1e-4f);

    // A tap on the wheel itself spins it too.
    TapOn(free->GetGameObject());
    EXPECT_EQ(Up()->FreeSpinCounter(), 1);
    EXPECT_TRUE(free->IsRotating());
    // Saved after the tap, so the draws that choose the stop are already in it. An equal state at
    // the end proves that the spin and its presentation draw nothing more.
    engine::RandomState drawn = engine::Random::State();
    double spun = 0;
    // The limit keeps a wheel that never stops from hanging the test; the duration check below
    // then fails.
    while (free->IsRotating() && spun < 10) {
        // Taps and drags during the spin and its presentation are ignored.
        TapOn(Level().TurnButton);
        // Each TapOn steps two frames, so the loop measures the spin in steps of two frames while
        // it keeps tapping.
        spun += 2 * heist::testing::EngineHarness::Dt;
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    }
    EXPECT_EQ(Up()->FreeSpinCounter(), 1);
    // About 4.5 s in all. The tolerance covers the two-frame steps and the frames of the first
    // tap, which are not counted.
    EXPECT_NEAR(spun, 3.0 + 1.5, 0.1); // 3 s spin, then the slice's presentation
    EXPECT_EQ(engine::Random::State(), drawn);

    // The free wheel and the turn button leave, the mega stage comes, all at time scale 0.
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(Up()->CurrentIsRewarded());
    EXPECT_FALSE(free->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(Level().TurnButton));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    TapOn(Level().NoThanksButton);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(WheelOfFortune, ARestartedLevelNeverOpensTheWheelAndAnEndWheelAlwaysMay) {
    BootOn("\"3Ya\",\"Ca\"");
    auto* runner = MicroGameSystemManager::Instance();
    // Four combinations, which show that neither the item flag nor the front flag changes either
    // answer.
    for (bool front : {true, false})
        for (bool items : {true, false}) {
            // This call and the next differ only in their fifth, sixth and eighth arguments, and
            // those alone turn the answer from no to yes.
            EXPECT_FALSE(runner->CheckMicroGameCanBeOpened(
                items, MiniGameTypes::DroneRobbery, MicroGameTypes::Spinner, front, true, true, 0, true));
            EXPECT_TRUE(runner->CheckMicroGameCanBeOpened(
                items, MiniGameTypes::DroneRobbery, MicroGameTypes::Spinner, front, false, false, 0, false));
        }
    // The wheel did open on the first start of this level, so its absence after the restart is due
    // to the restart.
    ASSERT_NE(Up(), nullptr);
    ThroughFreeSpins();
    if (HasFatalFailure()) return;
    TapOn(Level().NoThanksButton);
    ASSERT_TRUE(WaitClosed());
    // Raises the event of the panel's restart button directly; the frames after it let the level
    // be set up again.
    UI::Panels::GamePanelUI::RestartLevelClicked.Raise();
    H.Frames(3);
    ASSERT_NE(H.Current(), nullptr);
    EXPECT_TRUE(H.Current()->ActivatedByRestart());
    EXPECT_EQ(Up(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(WheelOfFortune, AnEndWheelRunsBeforeTheLevelsEnd) {
    FlowRecorder rec;
    // With this order the wheel is not there at the start and comes only after the level has been
    // played with a tap.
    BootOn("\"Ya3\",\"Ca\"");
    EXPECT_EQ(Up(), nullptr);
    H.Tap();
    ASSERT_TRUE(H.StepUntil([] { return Up() != nullptr; }, 3.0));
    // The win is held back while the wheel is up and is reported once, after the wheel has gone.
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 0);
    ThroughFreeSpins();
    if (HasFatalFailure()) return;
    TapOn(Level().NoThanksButton);
    ASSERT_TRUE(H.StepUntil([&] { return rec.Count("LevelSessionCompleted(true)") == 1; }, 5.0));
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"Spinner", "Game"}));
}

TEST_F(WheelOfFortune, AWheelWithoutASetUpSaysSoAndClosesAtOnce) {
    // Neither level brings a wheel, so the one made below is the only one and nothing else touches
    // the time scale.
    BootOn("\"Ca\",\"Ca\"");
    ASSERT_EQ(Up(), nullptr);
    ASSERT_NE(H.Current(), nullptr);
    auto* root =
        engine::GameObject::Create("EmptyWheel", MicroGameSystemManager::Instance()->GetGameObject());
    // Inactive until its type is set, so the component does not start half configured.
    root->SetActive(false);
    auto* wheel = root->AddComponent<wf::WheelOfFortuneManager>();
    wheel->_microGameType = MicroGameTypes::Spinner;
    engine::LogCapture log;
    // Activated by hand with its list of wheel levels left empty, which is the case under test.
    wheel->ActivateMicroGame(MiniGameTypes::DroneRobbery);
    EXPECT_TRUE(log.Contains("no wheel set-up", engine::LogLevel::Error));
    // Asks this wheel itself, because Up() goes by the runner's current micro game and this one
    // was not opened by the runner.
    ASSERT_TRUE(H.StepUntil([&] { return !wheel->IsShown(); }, 1.0));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(H.Current()->GetGameObject()->ActiveSelf());
    // The level underneath must stay playable after the failed opening.
    EXPECT_TRUE(H.WinCurrentLevel());
}

} // namespace
