#pragma once
// One minigame on the level road of the main scene, headless: the level
// order given, the minigame's scripted player made for each new instance
// and stepped while it plays, the level-end popup's next button pressed
// 2 s after it opens, and each completed level's outcome recorded.
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heist::testing {

template <class Manager, class Player> class MiniGameRoadFixture : public ::testing::Test {
public:
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    // Boots the main scene on this level order.
    void BootOn(const std::string& levelOrder) {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser(levelOrder));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    static Manager* Game() {
        return dynamic_cast<Manager*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<Player>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<Player> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

} // namespace heist::testing
