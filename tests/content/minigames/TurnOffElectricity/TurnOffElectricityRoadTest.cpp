// TurnOffElectricity on the level road of the main scene, headless on the
// stepped clock: a level won by the scripted solution, and a HUD restart in
// the middle of a solve that must cut nothing in the level played afresh.
#include "content/minigames/TurnOffElectricity/TurnOffElectricityScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace TOE = MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts;
namespace TOEC = heist::content::turnoffelectricity;

class TurnOffElectricityRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming TurnOffElectricity's level only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Oa\""));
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

    static TOE::TurnOffElectricityMinigameManager* Game() {
        return dynamic_cast<TOE::TurnOffElectricityMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    static TOE::VoltNumberManager* Volts() {
        auto* g = Game();
        return g ? g->_tablet->GetComponent<TOE::VoltNumberManager>() : nullptr;
    }
    // Plays the running instance's script until `done` holds.
    bool Play(const std::function<bool()>& done, double seconds = 40) {
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<TOEC::TurnOffElectricityScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<TOEC::TurnOffElectricityScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(TurnOffElectricityRoad, ALevelIsWonByCuttingTheThreeCables) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays TurnOffElectricity's own template";
    ASSERT_TRUE(Play([&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Scored, (std::vector<int>{70, 70, 70}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 210);
}

TEST_F(TurnOffElectricityRoad, AHudRestartMidSolveCutsNothingInTheNewLevel) {
    ASSERT_NE(Game(), nullptr);
    uint64_t first = Game()->InstanceId();
    // Solve the first equation, then restart before its cut.
    ASSERT_TRUE(Play([&] { return Volts() && Volts()->Index == 1; }));
    UI::Panels::GamePanelUI::RestartLevelClicked.Raise();
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != first; }, 3));
    auto* fresh = Game();
    _h->Seconds(3.0);
    EXPECT_TRUE(Scored.empty()) << "the old solve scored in the new level";
    for (auto& sparks : fresh->_electricity)
        EXPECT_EQ(sparks->Emission.RateOverTime, 0.0f) << "a cable of the new level was cut";
    EXPECT_EQ(Volts()->Index, 0);
    EXPECT_TRUE(Completions.empty());
    // The fresh level still plays to its win.
    ASSERT_TRUE(Play([&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Scored, (std::vector<int>{70, 70, 70}));
}

} // namespace
} // namespace heist::testing
