// DodgeThief on the level road of the main scene, headless on the stepped
// clock: a run and a slide won by the scripted drags (180 saved), a slide
// lost without them (the second chance opens), and the thief of the selected skin item
// of the level's own form, chosen again when asked and falling back to
// thief 0 when the item has none.
#include "engine/log/Log.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/content/minigames/DodgeThief/DodgeThiefFixture.h"

namespace heist::testing {
namespace {

class DodgeThiefRoad : public ::testing::Test {
public:
    void Boot(const char* order) {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser(order));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }

    static DT::DodgeThiefMinigameManager* Game() {
        return dynamic_cast<DT::DodgeThiefMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    static DT::DodgeThiefLevelManager* Level() { return Game() ? Game()->CurrentLevel() : nullptr; }
    // Plays the running instance's script until `done` holds.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DTC::DodgeThiefScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DTC::DodgeThiefScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(DodgeThiefRoad, TheFirstRunIsWonByItsDragsAndPaysOneHundredEighty) {
    Boot("\"Ma\",\"Mb\"");
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays DodgeThief's own template";
    EXPECT_EQ(Level()->LevelType, DT::LevelType::Horizontal);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Scored, std::vector<int>{180});
    EXPECT_EQ(Managers::GameDataManager::Score(), 180);
}

TEST_F(DodgeThiefRoad, TheFirstSlideIsWonByItsDragsToo) {
    Boot("\"AEa\"");
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Managers::GameDataManager::Score(), 180);
}

TEST_F(DodgeThiefRoad, ASlideLostWithoutDragsOpensTheSecondChance) {
    Boot("\"AEa\",\"AEb\"");
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Level()->LevelType, DT::LevelType::Vertical);
    ASSERT_TRUE(Play(false, [&] { return Level() && Level()->Thief()->IsCaught; }));
    ASSERT_TRUE(_h->StepUntil([&] { return _h->OpenSecondChance() != nullptr; }, 3.0));
    EXPECT_TRUE(Completions.empty()) << "the level is not over while the popup offers a retry";
    EXPECT_TRUE(Scored.empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DodgeThiefRoad, TheThiefIsTheSelectedItemOfTheLevelsOwnFormChosenAgainWhenAsked) {
    Boot("\"AEa\",\"Ma\"");
    auto* items = GameManager::RewardedObjectManager();
    ASSERT_NE(items, nullptr);
    // The run's skin does not dress the slide's thief.
    items->SetItemData(Managers::MiniGameTypes::DodgeThief, 1, Managers::ItemStatus::Selected);
    Level()->SetThief();
    EXPECT_EQ(Level()->Thief(), Level()->_thiefBodyControllers[0].Get());
    items->SetItemData(Managers::MiniGameTypes::VerticalDodgeThief, 1, Managers::ItemStatus::Selected);
    Level()->SetThief();
    EXPECT_EQ(Level()->Thief(), Level()->_thiefBodyControllers[1].Get())
        << "the second choice is the one used";

    // A restart sets the chosen thief up and shows him alone.
    uint64_t first = Game()->InstanceId();
    Game()->RestartMiniGame();
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != first && Level(); }, 3));
    _h->Seconds(0.05);
    auto* chosen = Level()->_thiefBodyControllers[1].Get();
    EXPECT_EQ(Level()->Thief(), chosen);
    EXPECT_TRUE(chosen->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Level()->_thiefBodyControllers[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Game()->MiniGameCamera(), chosen->CameraBehaviour->Camera.Get());

    // An item this level has no thief for plays thief 0, and says so.
    engine::LogCapture log;
    Level()->_thiefBodyControllers.pop_back();
    Level()->SetThief();
    EXPECT_EQ(Level()->Thief(), Level()->_thiefBodyControllers[0].Get());
    EXPECT_TRUE(log.Contains("item 1 has no thief in this level; thief 0 plays"));
}

} // namespace
} // namespace heist::testing
