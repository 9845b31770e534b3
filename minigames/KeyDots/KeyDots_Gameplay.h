#pragma once
// Builds the running level from its template and picks the finished key and
// the environment it names. The key is chosen before the pins start: a
// level whose pins all start in place completes during its set-up and needs
// the finished key then.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "minigames/KeyDots/KeyDotsTypes.h"

#include <vector>

class KeyDots_CompleteKey;
class KeyDots_Level;

class KeyDots_Gameplay : public engine::Component {
public:
    static constexpr const char* CompleteTrigger = "Complete";

    // An empty level list is logged and builds nothing.
    void Init(int index);
    void SetKeyTypes(LevelKeyType keytype, EnvironmentType envType);
    void LevelCompleted();

    // ---- Template data ----
    std::vector<engine::Template> _levels;
    engine::Ref<engine::Animator> _syncAnimator1;
    engine::Ref<engine::Animator> _syncAnimator2;
    std::vector<engine::Ref<KeyDots_CompleteKey>> _keyTypes;
    std::vector<engine::Ref<engine::GameObject>> _environments;

    engine::Ref<KeyDots_Level> currentLevel;
    engine::Ref<KeyDots_CompleteKey> completedKey;
};
