// The tool set over the booted main scene, hosted on the placeholder of the
// second level: never in the first level, the stored tool shown from the
// start, buying the money tool with exactly its price, the video tool,
// going back to the default tool, and one click action per button however
// often the money changes.
#include "ads/QG_AdUtility.h"
#include "content/screens/RewardFeatureContent.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/RewardedObject/ToolSetHandler.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <string>

namespace heist::testing {
namespace {

using Managers::ItemStatus;
namespace ro = GameMechBehaviours::RewardedObject;

// SetUp boots and builds the tool set but does not initialize it. Each test first reaches its
// level and stores its statuses, then calls Host or Handler->Initialize. Both pointers lead into
// the booted scene and are not deleted here.
class ToolSetTest : public ScreensTest {
protected:
    void SetUp() override {
        H.Boot();
        Handler = content::screens::BuildToolSet(UI().GetGameObject());
        Strip = Handler->_toolSetUi.Get();
    }
    // The running level's game letter is the one that has tool sets.
    void Host() {
        // The letter is read from the running session, so call this after moving to the level
        // under test, not before.
        GameConfig::SetToolsetUsingGames({Managers::LevelManager::Session()->GameType()});
        Handler->Initialize(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    void ToSecondLevel() {
        ASSERT_TRUE(H.WinCurrentLevel());
        ASSERT_TRUE(H.WaitForNextLevel());
        // The index counts from 0, so 1 is the second level.
        ASSERT_EQ(Managers::LevelManager::Session()->CurrentLevelIndex(), 1);
    }
    // Statuses are stored per game type, so Status and Kind speak of the level running at the time
    // of the call.
    static Managers::MiniGameTypes Kind() {
        return Managers::MiniGameSystemManager::CurrentMiniGameManager()->GameType();
    }
    static ItemStatus Status(int tool) {
        return GameManager::RewardedObjectManager()->GetItemData(Kind(), tool);
    }
    // Gives -1 when no tool is shown, 0 to 2 for a single one and 9 for several: with tools 0 and
    // 2 both visible, shown becomes 0 and then 9. Only the first piece of each tool is looked at.
    int ShownTool() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (Shown(Handler->_rewardedObjects[size_t(i)].ObjectPieces[0].Get()->GetGameObject()))
                shown = shown < 0 ? i : 9;
        return shown;
    }
    void Press(int tool) { Strip->_selectionButtons[size_t(tool)]->Press(); }
    static void AddMoney(int amount) { Managers::GameDataManager::OnBonusGameScored(amount); }
    // Reads the latest event of that name. The two marker texts tell an event that was not sent
    // from one without the key.
    std::string Field(const std::string& event, const std::string& key) {
        auto events = H.AnalyticsEventsNamed(event);
        if (events.empty()) return "<not sent>";
        for (auto& [k, v] : H.Fields(events.back()))
            if (k == key) return v;
        return "<no " + key + ">";
    }

    ro::ToolSetHandler* Handler = nullptr;
    ro::ToolSetUi* Strip = nullptr;
};

TEST_F(ToolSetTest, TheFirstLevelNeverShowsTheToolSet) {
    ASSERT_EQ(Managers::LevelManager::Session()->CurrentLevelIndex(), 0);
    // Host lists this level's own letter, so the letter cannot be what keeps the set away here.
    Host();
    EXPECT_FALSE(Handler->IsEnabled());
    EXPECT_FALSE(Shown(Strip->_mainFrame));
}

TEST_F(ToolSetTest, ALevelWhoseGameHasNoToolSetShowsNone) {
    ToSecondLevel();
    // Same steps as Host except for the letter, on a level where the set could otherwise show.
    GameConfig::SetToolsetUsingGames({"Q"});
    Handler->Initialize(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    EXPECT_FALSE(Handler->IsEnabled());
    EXPECT_FALSE(Shown(Strip->_mainFrame));
}

TEST_F(ToolSetTest, TheStoredToolShowsFromTheStart) {
    ToSecondLevel();
    // Stored before Host, because the set takes its starting tool from the statuses. Tool 0
    // becomes Unlock so that tool 2 is the one marked Selected.
    GameManager::RewardedObjectManager()->SetItemData(Kind(), 0, ItemStatus::Unlock);
    GameManager::RewardedObjectManager()->SetItemData(Kind(), 2, ItemStatus::Selected);
    Host();
    EXPECT_TRUE(Handler->IsEnabled());
    EXPECT_TRUE(Shown(Strip->_mainFrame));
    EXPECT_EQ(ShownTool(), 2);
    EXPECT_EQ(Strip->LastSelectedIndex(), 2);
}

TEST_F(ToolSetTest, BuyingWithExactlyThePriceLeavesNoMoneyAndChoosesTheToolASecondLater) {
    ToSecondLevel();
    Host();
    ASSERT_EQ(GameManager::RewardedObjectManager()->GetItemCount(Kind()), 3);
    EXPECT_EQ(ShownTool(), 0);
    Press(1);
    EXPECT_EQ(Status(1), ItemStatus::Lock) << "without the money the press does nothing";
    int money = Managers::GameDataManager::Score();
    // Tops the balance up to the price itself: with a price of 100 and 30 in hand it would add 70.
    // A purchase check that wanted more than the price would fail here.
    AddMoney(content::screens::ToolPrice - money);
    EXPECT_TRUE(Shown(Strip->_priceTagAvailable));
    Press(1);
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
    // The event counts levels from 1, while CurrentLevelIndex is 1 for this same level.
    EXPECT_EQ(Field("UI_Button_ToolBox_Buy", "LevelIndex"), "2");
    // The strip marks the new choice at once; the visible piece follows later.
    EXPECT_EQ(Strip->LastSelectedIndex(), 1);
    H.Seconds(0.5);
    EXPECT_EQ(ShownTool(), 0) << "the tool changes a second after the purchase";
    // Together with the 0.5 before, 1.1 seconds have passed, just over the one-second delay.
    H.Seconds(0.6);
    EXPECT_EQ(Status(1), ItemStatus::Selected);
    // The replaced tool stays owned: it falls back to Unlock, not to Lock.
    EXPECT_EQ(Status(0), ItemStatus::Unlock);
    EXPECT_EQ(ShownTool(), 1);
    EXPECT_FALSE(Shown(Strip->_priceTagAvailable));
}

TEST_F(ToolSetTest, TheVideoToolThenTheDefaultToolSwapsThePiecesAndTheStatuses) {
    ToSecondLevel();
    Host();
    ASSERT_TRUE(H.ScriptRewardedShows({"watch"}));
    // The press needs a video that is ready, so wait for one before pressing.
    ASSERT_TRUE(H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 3.0));
    int changes = 0;
    Handler->OnObjectChanged.Attach([&] { ++changes; });
    Press(2);
    EXPECT_EQ(Field("UI_Button_Rewarded_ToolBox_Get", "LevelTag"),
              std::string(GameMechBehaviours::Level::Enums::NameOf(
                  Managers::LevelManager::Session()->CurrentLevelID())));
    // The status changes only some time after the press, so it is polled for up to 5 seconds.
    ASSERT_TRUE(H.StepUntil([] { return Status(2) == ItemStatus::Selected; }, 5.0));
    EXPECT_EQ(ShownTool(), 2);
    EXPECT_EQ(Status(0), ItemStatus::Unlock);
    Press(0);
    // No frame is stepped after the press: going back to an owned tool takes effect immediately,
    // unlike the purchase.
    EXPECT_EQ(Status(0), ItemStatus::Selected);
    EXPECT_EQ(Status(2), ItemStatus::Unlock);
    EXPECT_EQ(ShownTool(), 0);
    // One change for the video tool and one for the return to the default.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Strip->ClickActionCount(0), 0) << "the chosen tool's button does nothing";
    EXPECT_EQ(Strip->ClickActionCount(2), 1);
}

TEST_F(ToolSetTest, MoneyChangesLeaveEachButtonAtMostOneClickAction) {
    ToSecondLevel();
    Host();
    // Two changes in a row: a refresh that added actions without removing the old ones would push
    // the counts below past 1.
    AddMoney(40);
    AddMoney(-10);
    EXPECT_EQ(Strip->ClickActionCount(0), 0);
    EXPECT_EQ(Strip->ClickActionCount(1), 1);
    EXPECT_EQ(Strip->ClickActionCount(2), 1);
    Handler->OnMiniGameDeActivated();
    EXPECT_FALSE(Shown(Strip->_mainFrame));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Strip->ClickActionCount(i), 0);
    // Were the strip still listening, this change would give the buttons their actions back.
    AddMoney(5);
    EXPECT_EQ(Strip->ClickActionCount(1), 0) << "no longer listening";
}

} // namespace
} // namespace heist::testing
