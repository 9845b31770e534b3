/*
 * Keeps a running sum of the +1 and -1 that the pins announce, and completes the level when the
 * sum equals the number of entries in _dots. InitLevel subscribes to the pins and starts them;
 * EvaluateResult then does the rest, once.
 */
#include "minigames/KeyDots/KeyDots_Level.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/KeyDots/KeyDots_CompleteKey.h"
#include "minigames/KeyDots/KeyDots_Dots.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"

void KeyDots_Level::InitLevel(KeyDots_Gameplay* gamePlay) {
    _gameplay = gamePlay;
    for (auto& ref : _dots) {
        auto* dot = ref.Get();
        if (!dot) continue;
        // Attached before Init, because a pin that starts in place announces its +1 from inside
        // Init and that point would be lost.
        dot->PlacementAnnouncer.Attach(this, &KeyDots_Level::EvaluateResult);
        dot->Init();
    }
    engine::Ref<engine::Animator> animator = _levelAnimator;
    // The callback holds a Ref, so an animator destroyed during the delay is skipped.
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), BeginAfterSeconds, [animator] {
        if (auto* a = animator.Get()) a->SetTrigger(BeginTrigger);
    });
}

void KeyDots_Level::EvaluateResult(int inOrOut) {
    if (_completed) return;
    _currentScore += inOrOut;
    if (_currentScore != int(_dots.size())) return;
    // Set ahead of the calls below, so a later announcement returns at the top and cannot complete
    // the level twice.
    _completed = true;
    auto* gameplay = _gameplay.Get();
    KeyDots_CompleteKey* key = gameplay ? gameplay->completedKey.Get() : nullptr;
    if (!key) engine::Log::Error("KeyDots_Level: the level is complete but no finished key is chosen");
    for (size_t i = 0; i < _dots.size(); ++i) {
        auto* dot = _dots[i].Get();
        if (!dot) continue;
        dot->levelEnd = true;
        if (key) key->SetDot(int(i), dot->GetTransform()->Position());
    }
    if (auto* mine = _myKey.Get()) mine->SetActive(false);
    if (key)
        if (auto* mesh = key->completeMesh.Get()) mesh->SetActive(true);
    if (gameplay) gameplay->LevelCompleted();
}
