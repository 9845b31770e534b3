/*
 * Switches on one dot of the finished key and moves it into place; an empty slot is treated like
 * an index out of range.
 */
#include "minigames/KeyDots/KeyDots_CompleteKey.h"

#include "engine/log/Log.h"

void KeyDots_CompleteKey::SetDot(int index, const engine::Vector3& position) {
    if (index < 0 || size_t(index) >= _dots.size() || !_dots[size_t(index)]) {
        engine::Log::Error("KeyDots_CompleteKey: no dot {0} on a key of {1}", index, _dots.size());
        return;
    }
    auto* dot = _dots[size_t(index)].Get();
    dot->GetGameObject()->SetActive(true);
    dot->SetPosition(position);
}
