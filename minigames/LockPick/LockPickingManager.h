#pragma once
// The pin sequence. StartLockPicking (called by the intro's animation
// event) fades the see-through inner lock, hooks every pin and brings the
// pick under the first one: one leg to the row (0.15 s), one under the pin
// (0.2 s); 0.1 s after the first leg the pin springs back to rest (0.5 s,
// elastic) with a HeavyImpact and the vibrator's pattern, and once the
// spring is at rest the pin and its spring follow the pick:
//   s = pick coordinate / divisor - its value at the start
//   spring z scale = TargetZScale + _extensionCoefficient x s
//   pin            = TargetYPosition + sign x _moveCoefficient x s
// A set pin moves the pick on to the next at once; after the last the pick
// leaves (0.5 s) and the minigame finishes.
//
// Template faults are logged, never dereferenced: a PinPositions list
// shorter than Pins gives the pins without a position the last one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/Haptics/AHAPVibrator.h"
#include "minigames/LockPick/LockPickController.h"
#include "minigames/LockPick/LockPickVariant.h"
#include "minigames/LockPick/PinBehaviour.h"

#include <vector>

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class LockPickingManager : public engine::Component {
public:
    static constexpr float ApproachSeconds = 0.15f;
    static constexpr float AlignSeconds = 0.2f;
    static constexpr float PinResetDelaySeconds = 0.1f;
    static constexpr float PinResetSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float ExitSeconds = 0.5f;

    LockPickingManager() : LockPickingManager(LockPickVariant::PinTumbler()) {}

    void Update() override;

    // Entry point of the intro's animation event.
    void StartLockPicking();
    void IterateBy();
    void IncreaseIndex() { ++_index; }
    void FinishUnlock();
    void TweenLockerPosition();
    void TweenPinPosition();
    void ResetLockerPosition();
    void ExtendSpring();
    void MovePin();
    void MakeInvisible();

    int Index() const { return _index; }
    bool IsFollowing() const { return _enabled; }
    bool HasStarted() const { return _started; }
    float Ratio() const { return _ratio; }
    // The pick's travel since the start, divided by the axis divisor.
    float Travel() const;
    // Where the pick stands under pin i (the last position when the list is short).
    float PinPositionOf(int i) const;
    const LockPickVariant& Variant() const { return _variant; }

    // ---- Template data ----
    float _extensionCoefficient = -275.0f;
    float _moveCoefficient = 3.0f;
    float _axisDivisor;
    float _approachCoordinate;
    float _exitCoordinate;
    engine::Ref<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator> _ahapVibrator;
    engine::Ref<engine::MeshRenderer> _transparentInnerLock;
    std::vector<float> PinPositions;
    std::vector<engine::Ref<PinBehaviour>> Pins;
    engine::Ref<LockPickController> LockPicker;

protected:
    explicit LockPickingManager(const LockPickVariant& variant);

private:
    PinBehaviour* Current() const;
    engine::Transform* Pick() const;

    const LockPickVariant& _variant;
    bool _enabled = false;
    bool _started = false;
    float _ratio = 0.0f;
    int _index = 0;
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
