// A shop room as a player handles it: presses on the chest reach the chest
// and every other press, drag and release the room camera; the chest pays
// its video's money into the side's balance; the welcome overlay greets a
// fresh install and goes by itself.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/store/Store.h"
#include "game/Managers/GameDataManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/shop/ShopTestSupport.h"

namespace heist::testing {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using sdk::mediation::AdFormat;
using sdk::mediation::SimulatedNetwork;
using ShopMeta::ShopMetaRewardedChestBehaviour;

class ShopRoom : public ShopFixture {
protected:
    void TearDown() override { Input::Reset(); }
    // Opens a side whose entry button has shown before, so its chest is there.
    void OpenShownSide(bool heaven, int money = 0) {
        engine::Store::SetInt(
            std::string(heaven ? ShopItemsData::HEAVENOPENEDBEFOREKEY : ShopItemsData::HELLOPENEDBEFOREKEY),
            1);
        BootAndOpen(heaven, money);
        H.Seconds(1.5); // the first video has loaded (the room runs on real time)
    }
    Vector2 ChestOnScreen() const {
        auto* chest = Side->_chest.Get();
        Vector3 at = Side->_shopMetaCamera->GetCamera()->WorldToScreenPoint(
            chest->GetTransform()->Position() + Vector3(0, 20, 0));
        return Vector2(at.x, at.y);
    }
    void Tap(Vector2 at) {
        Input::InjectTouch(0, TouchPhase::Began, at);
        Input::InjectTouch(0, TouchPhase::Ended, at);
        H.Frames(2);
    }
};

TEST_F(ShopRoom, TheCanvasSendsAChestHitToTheChestAndAnythingElseToTheCamera) {
    OpenShownSide(true);
    auto* chest = Side->_chest.Get();
    ASSERT_TRUE(chest->GetGameObject()->ActiveInHierarchy());
    Vector2 onChest = ChestOnScreen();
    ASSERT_GT(onChest.x, 0);
    ASSERT_LT(onChest.x, float(engine::Screen::Width()));
    ASSERT_TRUE(H.ScriptRewardedShows({"close"}));
    Vector3 cameraBefore = Side->_shopMetaCamera->GetTransform()->Position();
    Tap(onChest);
    EXPECT_TRUE(chest->IsWaitingForVideo());
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(Side->_shopMetaCamera->GetTransform()->Position(), cameraBefore);
    ASSERT_TRUE(H.StepUntil([&] { return !chest->IsWaitingForVideo(); }, 4.0));
    EXPECT_FALSE(ShopMetaRewardedChestBehaviour::IsClickBlocked());

    // A drag beside the chest pans the room, away from the finger.
    Vector2 from(float(engine::Screen::Width()) * 0.3f, float(engine::Screen::Height()) * 0.4f);
    Input::InjectTouch(0, TouchPhase::Began, from);
    H.Frame();
    for (int i = 1; i <= 10; ++i) {
        Input::InjectTouch(0, TouchPhase::Moved, from + Vector2(6.0f * float(i), 0));
        H.Frame();
    }
    Input::InjectTouch(0, TouchPhase::Ended, from + Vector2(60, 0));
    H.Frames(2);
    EXPECT_LT(Side->_shopMetaCamera->GetTransform()->Position().x, cameraBefore.x);
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 1);
}

TEST_F(ShopRoom, AChestVideoPaysTheSidesMoneyWhenTheLidIsUp) {
    OpenShownSide(false, 100);
    ASSERT_TRUE(H.ScriptRewardedShows({"watch"}));
    std::vector<int> amounts;
    auto s = ShopMetaRewardedChestBehaviour::ChestOpened.Attach(
        [&](int amount, bool, bool primary) { amounts.push_back(primary ? -amount : amount); });
    size_t from = GameHarness::AnalyticsEvents().size();
    // The events carry the money before the chest pays.
    int money = Managers::LevelManager::Session()->SecondaryScore();
    Tap(ChestOnScreen());
    ASSERT_TRUE(H.StepUntil([&] { return !amounts.empty(); }, 5.0));
    ShopMetaRewardedChestBehaviour::ChestOpened.Detach(s);
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_GE(amounts[0], 750);
    EXPECT_LE(amounts[0], 1500);
    EXPECT_EQ(Managers::GameDataManager::SecondaryScore(), 100 + amounts[0]);
    std::vector<std::string> names;
    for (auto& n : EventNamesFrom(from))
        if (n.rfind("UI_Button_Meta", 0) == 0) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"UI_Button_Meta_Rewarded_Chest", "UI_Button_Meta_Funnel"}));
    auto funnel = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Funnel");
    ASSERT_FALSE(funnel.empty());
    EXPECT_EQ(Field(funnel.back(), "EventName_IsHeaven"), "UI_Button_Meta_Rewarded_Chest 0");
    EXPECT_EQ(Field(funnel.back(), "ItemNo_CurrentMoney"), "- " + std::to_string(money));
    // Opened for this visit: further taps show nothing.
    Tap(ChestOnScreen());
    H.Seconds(1.0);
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 1);
}

TEST_F(ShopRoom, AFreshInstallIsWelcomedAndHasNoChestYet) {
    BootAndOpen(true);
    auto* welcome = Side->_canvas->_welcomeScreen.Get();
    EXPECT_TRUE(welcome->IsShown());
    EXPECT_FALSE(Side->_chest->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(H.StepUntil([&] { return !welcome->IsShown(); }, 5.0));
}

TEST_F(ShopRoom, AShownSideOpensWithoutWelcomeAndItsTimerAtFiveMinutes) {
    engine::Store::SetInt(std::string(ShopItemsData::HEAVENOPENEDBEFOREKEY), 1);
    BootAndOpen(true);
    EXPECT_FALSE(Side->_canvas->_welcomeScreen->IsShown());
    auto* timer = Side->_chest->_chestTimerBehaviour.Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_GT(timer->TimeLeft(), 299.0f);
    EXPECT_EQ(timer->text->Text.substr(0, 2), "04");
    Shop()->CloseShopMeta();
    H.Seconds(0.6);
    EXPECT_FALSE(timer->IsCounting());
}

} // namespace
} // namespace heist::testing
