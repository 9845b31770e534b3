/*
 * Chooses one level, switches the other ones off and starts it, then passes the level's win or
 * fail on to the current minigame instance. Without an instance the outcome goes nowhere.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

bool CollectUnnoticed_Gameplay::InitGameplay(int levelIndex) {
    int count = int(_levels.size());
    // The double modulo keeps negative indices in range: with 3 levels, -1 gives 2 and 3 gives 0.
    // An empty slot counts as no level, like an empty list.
    auto* level = count > 0 ? _levels[size_t(((levelIndex % count) + count) % count)].Get() : nullptr;
    if (!level) {
        engine::Log::Error(NoLevelsError);
        return false;
    }
    for (auto& other : _levels)
        if (auto* l = other.Get(); l && l != level) l->GetGameObject()->SetActive(false);
    _currentLevel = level;
    level->GetGameObject()->SetActive(true);
    level->InitLevel(this);
    return true;
}

CollectUnnoticed_Level* CollectUnnoticed_Gameplay::CurrentLevel() const {
    return _currentLevel.Get();
}

void CollectUnnoticed_Gameplay::Win() {
    if (auto* game = CollectUnnoticed_Minigame::Instance()) game->WinGame();
}

void CollectUnnoticed_Gameplay::Fail() {
    if (auto* game = CollectUnnoticed_Minigame::Instance()) game->FailGame();
}
