/*
 * Sets up a climb and answers where the thief hangs and where he goes next. InitGameplay replaces
 * the old level, links its beams and only then hands itself to the thief, whose Init asks back for
 * the current holder. The holder lookups pass currentHolderIndex to the level and give null while
 * there is no level.
 */
#include "minigames/Climb/Climb_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "minigames/Climb/Climb_Thief.h"

Climb_Gameplay::~Climb_Gameplay() = default;

void Climb_Gameplay::InitGameplay(int levelIndex) {
    if (auto* old = _currentLevel.Get()) engine::Object::Destroy(old->GetGameObject());
    // Cleared at once so that the error returns below leave no old level behind.
    _currentLevel = nullptr;
    // First, so the thief is put on this level's first beam whatever the last play left.
    currentHolderIndex = 0;
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levels.size());
    // Wraps negative indices too: with 3 levels, 7 gives 1, and -1 gives (-1 + 3) % 3 = 2.
    const engine::Template& chosen = _levels[size_t(((levelIndex % count) + count) % count)];
    engine::Ref<engine::GameObject> root = engine::Instantiate(chosen, GetGameObject());
    auto* level = root ? root->GetComponent<Climb_Level>() : nullptr;
    if (!level) {
        engine::Log::Error("Climb_Gameplay: level template {0} has no level component", chosen.Name());
        return;
    }
    _currentLevel = level;
    root->SetActive(true);
    // Empty entries are skipped, so the beams on either side of one link to each other. The chain
    // has open ends, unlike Climb_Level::NextHolder, which wraps round.
    Climb_Holder* previous = nullptr;
    for (auto& h : level->_holders) {
        auto* holder = h.Get();
        if (!holder) continue;
        holder->_previous = previous;
        holder->_next = nullptr;
        if (previous) previous->_next = holder;
        previous = holder;
    }
    if (level->_holders.empty())
        engine::Log::Error("Climb_Gameplay: level {0} has no holders", chosen.Name());
    if (auto* thief = _thief.Get()) thief->Init(this);
}

Climb_Holder* Climb_Gameplay::CurrentHolder() const {
    auto* level = _currentLevel.Get();
    return level ? level->CurrentHolder(currentHolderIndex) : nullptr;
}

Climb_Holder* Climb_Gameplay::NextHolder() const {
    auto* level = _currentLevel.Get();
    return level ? level->NextHolder(currentHolderIndex) : nullptr;
}

engine::Vector3 Climb_Gameplay::NextGrabPoint() const {
    auto* next = NextHolder();
    if (auto* hang = next ? next->hangPoint.Get() : nullptr) return hang->Position();
    auto* thief = _thief.Get();
    return thief ? thief->GetTransform()->Position() : engine::Vector3::Zero();
}

Climb_Thief* Climb_Gameplay::Thief() const {
    return _thief.Get();
}
