/*
 * Chooses and starts one level, then passes its result on. The level gets a pointer to this
 * component in InitLevel and calls Win or Fail on it, which go to the running minigame if there is
 * one.
 */
#include "minigames/StealData/StealData_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "minigames/StealData/StealData_Level.h"
#include "minigames/StealData/StealData_Minigame.h"

bool StealData_Gameplay::InitGameplay(int index) {
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsError);
        return false;
    }
    int count = int(_levels.size());
    // The second modulo keeps negative indices in range: with 3 levels, 4 gives 1 and -1 gives 2.
    auto* level = _levels[size_t(((index % count) + count) % count)].Get();
    if (!level) {
        engine::Log::Error(NoLevelsError);
        return false;
    }
    // The rest are switched off first; comparing pointers keeps the chosen level on even if the
    // list holds it twice.
    for (auto& other : _levels)
        if (auto* l = other.Get(); l && l != level) l->GetGameObject()->SetActive(false);
    _currentLevel = level;
    level->GetGameObject()->SetActive(true);
    level->InitLevel(this);
    return true;
}

void StealData_Gameplay::Win() {
    if (auto* game = StealData_Minigame::Instance()) game->WinGame();
}

void StealData_Gameplay::Fail() {
    if (auto* game = StealData_Minigame::Instance()) game->FailGame();
}

StealData_Level* StealData_Gameplay::CurrentLevel() const {
    return _currentLevel.Get();
}
