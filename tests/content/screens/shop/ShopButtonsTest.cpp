// The shop's entry and back buttons over the game, as authored: what shows
// (the animator states the controller sends them to), what takes clicks,
// the saved opened-before flags, and the entry and exit events.
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/shop/ShopButtonAnimatorEvents.h"
#include "screens/shop/ShopGates.h"
#include "screens/shop/ShopMetaButtonsController.h"
#include "tests/content/screens/shop/ShopTestSupport.h"

namespace heist::testing {
namespace {

using ShopMeta::ShopGates;
using ShopMeta::ShopMetaButtonsController;

// Boots the game with the shop and drives its button controller directly, reading results from
// animator states, clickability, saved flags and analytics events. ShopGates::Scoped decides which
// side may show and is created before BootButtons; without it the built-in configuration applies.
// BootButtons fetches the controller and counts its opening and closing events, and TearDown
// detaches those handlers. Animator triggers take effect on a later frame, so tests step the
// harness between a call and the check of a state.
class ShopButtons : public ShopFixture {
protected:
    // Null until BootButtons has got through its checks; TearDown relies on that.
    ShopMetaButtonsController* B = nullptr;
    int opening = 0, closing = 0;
    engine::Subscription openingSub, closingSub;

    void BootButtons() {
        UsePlaceholderRoad();
        H.Boot();
        ASSERT_NE(Shop(), nullptr);
        // Comes before the controller is fetched and its events are attached, so the counters
        // start from an initialized shop.
        Shop()->Initialize();
        B = Shop()->_shopMetaButtonsController.Get();
        ASSERT_NE(B, nullptr);
        openingSub = B->ShopOpening.Attach([this] { ++opening; });
        closingSub = B->ShopClosing.Attach([this] { ++closing; });
    }
    // The handlers capture this fixture, so they have to go before it is destroyed. A boot that
    // failed early leaves B null and nothing to detach.
    void TearDown() override {
        if (B) {
            B->ShopOpening.Detach(openingSub);
            B->ShopClosing.Detach(closingSub);
        }
    }
    // The state the object's animator plays.
    static std::string StateOf(engine::Ref<engine::GameObject>& object) {
        // A missing object or animator gives a readable text instead of a crash, so the failed
        // comparison tells what was absent.
        auto* animator = object.Get() ? object.Get()->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->GetCurrentAnimatorStateInfo(0).Name : "<no animator>";
    }
    // Asks only whether the key was ever written, not what it holds, so even a stored zero would
    // count.
    static bool Flag(std::string_view key) { return engine::Store::HasKey(std::string(key)); }
    // Counts by prefix: rfind with position 0 matches only at the start of the name.
    static size_t MetaEvents() {
        size_t n = 0;
        for (auto& e : GameHarness::AnalyticsEvents())
            if (e.Name.rfind("UI_Button_Meta", 0) == 0) ++n;
        return n;
    }
};

TEST_F(ShopButtons, WithTheBuiltInConfigurationNothingShowsAndNoFlagIsWritten) {
    BootButtons();
    // Each entry point is called once, forced and unforced, since every one of them has to respect
    // the closed gates.
    B->ShowShopButtons(true);
    B->ShowShopButtons(false);
    B->OpenHeavenBackButton();
    B->OnHeavenShopClick();
    B->OnHellShopClick();
    B->ReturnFromHeavenShopMeta();
    B->ReturnFromHellShopMeta();
    // Long enough for a delayed change, such as the highlight's hiding after 1.5 s, to show
    // itself.
    H.Seconds(2.0);
    EXPECT_FALSE(B->HeavenButtonClickable());
    EXPECT_FALSE(B->HellButtonClickable());
    EXPECT_EQ(StateOf(B->_heavenShopButtonObject), "Hidden");
    EXPECT_EQ(StateOf(B->_hellShopButtonObject), "Hidden");
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Hidden");
    EXPECT_FALSE(Flag(ShopItemsData::HEAVENOPENEDBEFOREKEY));
    EXPECT_FALSE(Flag(ShopItemsData::HELLOPENEDBEFOREKEY));
    // Both counters only go up, so a sum of 0 means that neither event was raised.
    EXPECT_EQ(opening + closing, 0);
    EXPECT_EQ(MetaEvents(), 0u);
}

TEST_F(ShopButtons, AFreshInstallShowsBothSidesOnlyWhenForcedWithTheirFirstTimeLook) {
    // Both sides are allowed here, so what keeps the buttons hidden at first is the missing force
    // and not the gates.
    ShopGates::Scoped gates(true, true);
    BootButtons();
    // On a fresh install an unforced call shows nothing, and it must not write the flag either, or
    // the first-time look would be lost.
    B->ShowShopButtons(false);
    H.Frame();
    EXPECT_FALSE(B->HeavenButtonClickable());
    EXPECT_EQ(StateOf(B->_heavenShopButtonObject), "Hidden");
    EXPECT_FALSE(Flag(ShopItemsData::HEAVENOPENEDBEFOREKEY));

    B->ShowShopButtons(true);
    H.Frame();
    EXPECT_TRUE(B->HeavenButtonClickable());
    EXPECT_TRUE(B->HellButtonClickable());
    EXPECT_EQ(StateOf(B->_heavenShopButtonObject), "FirstTimeHeaven");
    EXPECT_EQ(StateOf(B->_hellShopButtonObject), "FirstTimeHell");
    // Showing a side is what marks it as opened before; no click is needed.
    EXPECT_TRUE(Managers::GameDataManager::HeavenShopOpenedBefore());
    EXPECT_TRUE(Managers::GameDataManager::HellShopOpenedBefore());
    EXPECT_TRUE(Flag(ShopItemsData::HEAVENOPENEDBEFOREKEY));
    EXPECT_TRUE(Flag(ShopItemsData::HELLOPENEDBEFOREKEY));
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Enable");
    EXPECT_EQ(StateOf(B->_3secHellShopButtonObject), "Enable");
    // The highlight hides 1.5 s later, on the game's time.
    H.Seconds(1.4);
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Shown");
    // 1.4 + 0.15 = 1.55 s, just past the 1.5 s limit, so the hiding has begun but its animation
    // has not ended.
    H.Seconds(0.15);
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Disable");
    EXPECT_EQ(StateOf(B->_3secHellShopButtonObject), "Disable");
    H.Seconds(1.0);
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Hidden");
    EXPECT_EQ(StateOf(B->_heavenShopButtonObject), "Shown");
}

TEST_F(ShopButtons, AHighlightWaitsWhileTheGameIsPaused) {
    // Heaven is allowed and hell is not, which also lets the end of the test check that a
    // forbidden side stays untouched.
    ShopGates::Scoped gates(true, false);
    BootButtons();
    B->ShowShopButtons(true);
    engine::Time::SetTimeScale(0);
    // Twice the highlight's 1.5 s. The harness keeps stepping frames, but at time scale 0 none of
    // this counts towards it.
    H.Seconds(3.0);
    // Only the two hiding states are ruled out; which earlier state the highlight was paused in
    // does not matter.
    EXPECT_NE(StateOf(B->_3secHeavenShopButtonObject), "Disable");
    EXPECT_NE(StateOf(B->_3secHeavenShopButtonObject), "Hidden");
    engine::Time::SetTimeScale(1);
    // Covers the whole 1.5 s and the hiding animation after it.
    H.Seconds(2.0);
    EXPECT_EQ(StateOf(B->_3secHeavenShopButtonObject), "Hidden");
    // The hell side may not show: its button never moved.
    EXPECT_EQ(StateOf(B->_hellShopButtonObject), "Hidden");
    EXPECT_FALSE(Flag(ShopItemsData::HELLOPENEDBEFOREKEY));
}

TEST_F(ShopButtons, AnEntryClickSendsItsEventsHidesTheButtonsAndOpens) {
    ShopGates::Scoped gates(false, true);
    // Written before the boot so that the session can load it. The funnel check reads the score
    // back from the session and does not repeat the number.
    engine::Store::SetInt("__SECONDARYSCOREKEY__", 340);
    BootButtons();
    B->ShowShopButtons(true);
    H.Seconds(1.2);
    // Remembers how many events there were, so the order check looks only at those sent by the
    // click.
    size_t from = GameHarness::AnalyticsEvents().size();
    ASSERT_NE(B->_hellShopButton.Get(), nullptr);
    B->_hellShopButton.Get()->Press();
    EXPECT_EQ(opening, 1);
    EXPECT_FALSE(B->HellButtonClickable());
    std::vector<std::string> names;
    for (auto& n : EventNamesFrom(from))
        if (n.rfind("UI_Button_Meta", 0) == 0) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"UI_Button_Meta_Enter", "UI_Button_Meta_Funnel"}));
    auto enter = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Enter");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(Field(enter[0], "IsHeaven"), "0");
    auto funnel = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Funnel");
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(Field(funnel[0], "EventName_IsHeaven"), "UI_Button_Meta_Enter 0");
    // An entry concerns no item, so a dash takes the item's place before the current money.
    EXPECT_EQ(Field(funnel[0], "ItemNo_CurrentMoney"),
              "- " + std::to_string(Managers::LevelManager::Session()->SecondaryScore()));
    H.Frame();
    EXPECT_EQ(StateOf(B->_hellShopButtonObject), "Close");
    // Its other buttons are shut with it.
    B->_hellShopUIButton.Get()->Press();
    EXPECT_EQ(opening, 1);
}

TEST_F(ShopButtons, AnEntryClickWhileTheChestRoomIsOpenIsIgnoredWithoutEvents) {
    ShopGates::Scoped gates(true, true);
    BootButtons();
    B->ShowShopButtons(true);
    auto* hud = GameManager::UIManager()->GetPanelUI<UI::Panels::GamePanelUI>(
        Managers::UIManager::PanelTypes::GamePanel);
    ASSERT_NE(hud, nullptr);
    // Stays set during both clicks only. The gates and buttons are otherwise ready, so the open
    // chest room is the one reason for ignoring them.
    hud->ChestroomOpen = true;
    B->OnHeavenShopClick();
    B->OnHellShopClick();
    hud->ChestroomOpen = false;
    EXPECT_EQ(opening, 0);
    EXPECT_EQ(MetaEvents(), 0u);
    // An ignored click must leave the button usable for later.
    EXPECT_TRUE(B->HeavenButtonClickable());
}

TEST_F(ShopButtons, ASecondBackClickDoesNothingAndLeavingShowsTheOtherSideForTheFirstTime) {
    ShopGates::Scoped gates(true, true);
    BootButtons();
    // Only the heaven side has shown; the player is in its room.
    B->ShowHeavenButtons(true);
    // Follows the player's path, entry click first and back button second, because the exit is
    // tested from inside the room.
    B->OnHeavenShopClick();
    B->OpenHeavenBackButton();
    H.Seconds(1.0);
    // Guards the premise: had hell been shown already, it could not get its first-time look below.
    ASSERT_FALSE(Managers::GameDataManager::HellShopOpenedBefore());
    // Taken after the entry, so the entry's own events stay out of the comparison.
    size_t from = GameHarness::AnalyticsEvents().size();
    B->_heavenShopBackButton.Get()->Press();
    B->_heavenShopBackButton.Get()->Press();
    // A third attempt, straight on the controller, shows that the guard does not rest on the
    // button alone. One closing and one pair of events must come of all three.
    B->ReturnFromHeavenShopMeta();
    EXPECT_EQ(closing, 1);
    std::vector<std::string> names;
    for (auto& n : EventNamesFrom(from))
        if (n.rfind("UI_Button_Meta", 0) == 0) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"UI_Button_Meta_Back", "UI_Button_Meta_Funnel"}));
    EXPECT_EQ(Field(GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Back").at(0), "IsHeaven"), "1");
    H.Frame();
    EXPECT_EQ(StateOf(B->_heavenShopBackButtonObject), "Disable");
    // Heaven had been seen before and simply opens again, while hell appears for the first time
    // and gets its special look and its flag.
    EXPECT_EQ(StateOf(B->_heavenShopButtonObject), "Open");
    EXPECT_EQ(StateOf(B->_hellShopButtonObject), "FirstTimeHell");
    EXPECT_TRUE(Managers::GameDataManager::HellShopOpenedBefore());
    EXPECT_TRUE(B->HeavenButtonClickable());
    EXPECT_TRUE(B->HellButtonClickable());
}

// Every trigger the controller fires leads its button's animator to a state of that name.
TEST_F(ShopButtons, EachButtonAnswersTheTriggersItIsSent) {
    // No gates are needed, since the triggers go straight to the animators and not through the
    // controller.
    BootButtons();
    using C = ShopMetaButtonsController;
    struct Case {
        // Points at the controller's own field, so a reference left unset there is caught by the
        // null check in the loop.
        engine::Ref<engine::GameObject>* Object;
        std::vector<std::string_view> Triggers;
    };
    std::vector<Case> cases = {
        {&B->_heavenShopButtonObject, {C::OpenTrigger, C::CloseTrigger, C::FirstTimeHeavenTrigger}},
        {&B->_hellShopButtonObject, {C::OpenTrigger, C::CloseTrigger, C::FirstTimeHellTrigger}},
        {&B->_3secHeavenShopButtonObject, {C::EnableTrigger, C::DisableTrigger}},
        {&B->_3secHellShopButtonObject, {C::EnableTrigger, C::DisableTrigger}},
        {&B->_heavenShopBackButtonObject, {C::EnableTrigger, C::DisableTrigger}},
        {&B->_hellShopBackButtonObject, {C::EnableTrigger, C::DisableTrigger}},
    };
    for (Case& c : cases) {
        engine::GameObject* go = c.Object->Get();
        ASSERT_NE(go, nullptr);
        auto* animator = go->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << go->Name;
        EXPECT_NE(go->GetComponent<ShopButtonAnimatorEvents>(), nullptr) << go->Name;
        for (std::string_view trigger : c.Triggers) {
            // Checked before it is set, so a missing trigger is reported by object and name.
            ASSERT_TRUE(animator->HasParameter(trigger, engine::AnimatorControllerParameterType::Trigger))
                << go->Name << " " << trigger;
            // The triggers follow one another without a reset, so each state must also be
            // reachable from the one before, such as Close from Open.
            animator->SetTrigger(trigger);
            H.Frame();
            // One frame has to be enough, and the state must bear the trigger's name, which the
            // other tests here rely on when they compare states.
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).Name, trigger) << go->Name;
        }
    }
    // Four buttons a side: the second entry button rides on the main one.
    EXPECT_NE(B->_heavenShopUIButton.Get(), nullptr);
    EXPECT_NE(B->_hellShopUIButton.Get(), nullptr);
}

} // namespace
} // namespace heist::testing
