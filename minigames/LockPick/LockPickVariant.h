#pragma once
// What tells the pin-tumbler lock from the window latch. Both minigames run
// the same components; each reads its numbers and axes from one of these
// two tables, so the twins cannot drift apart.
#include "engine/math/Vector3.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

enum class LockAxis { X, Y, Z };

inline float AxisOf(const engine::Vector3& v, LockAxis axis) {
    return axis == LockAxis::X ? v.x : axis == LockAxis::Y ? v.y : v.z;
}
inline void SetAxis(engine::Vector3& v, LockAxis axis, float value) {
    (axis == LockAxis::X ? v.x : axis == LockAxis::Y ? v.y : v.z) = value;
}

struct LockPickVariant {
    const char* Name;

    // ---- The pick's drag ----
    // The model's local coordinate a drag moves.
    LockAxis PickAxis;
    // The drag's screen component that moves it (x, else y), and its sign.
    bool DragUsesX;
    float DragSign;
    // The pin-tumbler pick tilts with the drag; the window's does not.
    bool WritesTilt;

    // ---- The pin sequence (defaults of the template data) ----
    // s = pick coordinate / divisor minus its value at the start.
    float AxisDivisor;
    // First leg of the approach (world), then the leg to PinPositions (world).
    LockAxis ApproachAxis;
    float ApproachTo;
    LockAxis AlignAxis;
    // The pick leaves along this world axis once every pin is set.
    LockAxis ExitAxis;
    float ExitTo;
    // The pin body's coordinate the pick moves (local) and the reset tweens (world).
    LockAxis PinAxis;
    // pin = TargetYPosition + sign x _moveCoefficient x s.
    float PinFollowSign;

    // ---- The pin ----
    // Seconds between two pulses: clamp(scale x d, 0.05, 0.9).
    float HapticDistanceScale;
    float SetTolerance;
    // Green channel = GreenAtSweetPoint - GreenPerDistance x d.
    float GreenAtSweetPoint;
    float GreenPerDistance;
    // Alpha 1, or the material's own.
    bool KeepsPinAlpha;
    // A set pin's own object moves under the lock parent's parent too.
    bool ReparentsPinObject;

    // ---- The minigame ----
    // The intro: trigger "Intro_<level>" on the lock animator, else enable it.
    bool IntroByTrigger;
    int FinishScore;
    float FinishDelaySeconds;
    bool WalksThiefAtFinish;
    const char* ThiefTrigger;
    // The template's Score() entry point pays FinishScore (the window's pays nothing).
    bool ScoreEntryScores;

    static const LockPickVariant& PinTumbler();
    static const LockPickVariant& WindowLatch();
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
