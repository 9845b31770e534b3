/*
 * Replaces the plain wheel's draw with one that can be forced to the main slice, then hands over
 * to the shared Spin. Placing an item by either SetRewObject sets _notPickedYet, which decides the
 * stop.
 */
#include "screens/MicroGames/WheelOfFortune/RewardedWheel.h"

#include "engine/math/Random.h"
#include "screens/MicroGames/WheelOfFortune/Slice.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

void RewardedWheel::RotateWheel() {
    if (rotateStarted) return;
    if (auto* animator = _animator.Get()) {
        animator->SetFloat(DirectionParameter, 0);
        animator->Play(ShineState, 0, 0);
    }
    int r = engine::Random::Range(0, SliceCount);
    int a = engine::Random::Range(2, 5);
    Slice* selected = nullptr;
    if (_notPickedYet) {
        // Both draws are made before r is overwritten, so a forced spin uses up as many random
        // numbers as a free one. With r at 0 the angle also stops at entry 0, matching _mainSlice.
        r = 0;
        rotationCount = vibrationCount = 6 * a;
        selected = _mainSlice.Get();
    } else {
        rotationCount = vibrationCount = 6 * a + r;
        selected = SliceAt(SliceIndexFor(r));
    }
    rotateStarted = true;
    Spin(r, a, selected);
}

void RewardedWheel::SetRewObject(const engine::Template& display) {
    if (auto* slice = _mainSlice.Get()) slice->SetRewObject(display);
    _notPickedYet = true;
}

void RewardedWheel::SetRewObject(std::shared_ptr<engine::Sprite> picture) {
    if (auto* slice = _mainSlice.Get()) slice->SetRewObject(std::move(picture));
    _notPickedYet = true;
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
