/*
 * Builds one level under this object, sets the finished key and surroundings that the level names,
 * and then starts it. The level reports back through LevelCompleted, which plays the closing
 * animation and passes control to the minigame manager. currentLevel and completedKey are filled
 * on the way, and the level reads completedKey when it completes.
 */
#include "minigames/KeyDots/KeyDots_Gameplay.h"

#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/KeyDots/KeyDots_CompleteKey.h"
#include "minigames/KeyDots/KeyDots_Level.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

void KeyDots_Gameplay::Init(int index) {
    if (_levels.empty()) {
        engine::Log::Error("KeyDots_Gameplay: there are no levels to play");
        return;
    }
    int count = int(_levels.size());
    // The double modulo wraps an index from either side into the list: with 5 levels, 7 gives 2
    // and -1 gives (-1 + 5) % 5 = 4.
    int chosen = ((index % count) + count) % count;
    engine::Ref<engine::GameObject> level = engine::Instantiate(_levels[size_t(chosen)], GetGameObject());
    auto* root = level.Get();
    auto* behaviour = root ? root->GetComponent<KeyDots_Level>() : nullptr;
    if (!behaviour) {
        engine::Log::Error("KeyDots_Gameplay: level {0} has no KeyDots_Level at its root", chosen);
        return;
    }
    root->SetActive(true);
    currentLevel = behaviour;
    SetKeyTypes(behaviour->levelKeyType, behaviour->environment);
    behaviour->InitLevel(this);
}

void KeyDots_Gameplay::SetKeyTypes(LevelKeyType keytype, EnvironmentType envType) {
    // -1 stands for a type with no slot in _keyTypes; completedKey then keeps its former value.
    int key = keytype == LevelKeyType::Three  ? 0
              : keytype == LevelKeyType::Four ? 1
              : keytype == LevelKeyType::Five ? 2
                                              : -1;
    if (key >= 0 && size_t(key) < _keyTypes.size() && _keyTypes[size_t(key)]) {
        completedKey = _keyTypes[size_t(key)];
        completedKey->GetGameObject()->SetActive(true);
    }
    int env = int(envType);
    if (env >= 0 && env <= 2 && size_t(env) < _environments.size())
        if (auto* e = _environments[size_t(env)].Get()) e->SetActive(true);
}

void KeyDots_Gameplay::LevelCompleted() {
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    for (auto* animator : {_syncAnimator1.Get(), _syncAnimator2.Get()})
        if (animator) animator->SetTrigger(CompleteTrigger);
    // Without a running manager the haptic and the animators still play, but nothing is scored or
    // finished.
    if (auto* game = KeyDots_MinigameManager::Instance()) game->FinishGame();
}
