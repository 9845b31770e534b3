#pragma once
// The golden mega wheel. With an item on its main slice (entry 0 of Slices)
// every spin of the showing stops there; without one it pays a random slice.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "screens/MicroGames/WheelOfFortune/Wheel.h"

#include <memory>

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class RewardedWheel : public Wheel {
public:
    static constexpr const char* ShineState = "Mega_Wheel_Gold_Shine";
    static constexpr const char* DirectionParameter = "Direction";

    void RotateWheel() override;
    void SetRewObject(const engine::Template& display);
    void SetRewObject(std::shared_ptr<engine::Sprite> picture);
    bool CarriesItem() const { return _notPickedYet; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Slice> _mainSlice;

private:
    bool _notPickedYet = false;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
