#pragma once
// The root of a KeyDots level: its pins and its own key. It counts the pins
// in place and completes the moment all of them are in place together:
// the pins freeze and the finished key takes the level key's place.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/KeyDots/KeyDotsTypes.h"

#include <vector>

class KeyDots_Gameplay;

class KeyDots_Level : public engine::Component {
public:
    static constexpr float BeginAfterSeconds = 0.75f;
    static constexpr const char* BeginTrigger = "Begin";

    void InitLevel(KeyDots_Gameplay* gamePlay);
    void EvaluateResult(int inOrOut);

    int CurrentScore() const { return _currentScore; }
    bool Completed() const { return _completed; }

    // ---- Template data ----
    std::vector<engine::Ref<KeyDots_Dots>> _dots;
    engine::Ref<engine::Animator> _levelAnimator;
    engine::Ref<engine::GameObject> _myKey;
    LevelKeyType levelKeyType = LevelKeyType::Three;
    EnvironmentType environment = EnvironmentType::Default;

private:
    engine::Ref<KeyDots_Gameplay> _gameplay;
    int _currentScore = 0;
    bool _completed = false;
};
