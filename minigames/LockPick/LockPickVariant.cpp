/*
 * Holds the two settings tables, each a function-local static built on the first call and handed
 * out by reference. The lock components keep that reference, not a copy, so the tables must
 * outlive them. The initialisers have to follow the field order of LockPickVariant.
 */
#include "minigames/LockPick/LockPickVariant.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

// Divisor and follow sign are both positive, so the pin moves the pick's way: +0.375 on the pick
// gives s = 0.1 and, with _moveCoefficient 3, +0.3 on the pin.
const LockPickVariant& LockPickVariant::PinTumbler() {
    static const LockPickVariant v{
        .Name = "LockPick",
        .PickAxis = LockAxis::Y,
        .DragUsesX = false,
        .DragSign = 1.0f,
        .WritesTilt = true,
        .AxisDivisor = 3.75f,
        .ApproachAxis = LockAxis::Y,
        .ApproachTo = 2.1f,
        .AlignAxis = LockAxis::X,
        .ExitAxis = LockAxis::X,
        .ExitTo = -13.0f,
        .PinAxis = LockAxis::Y,
        .PinFollowSign = 1.0f,
        .HapticDistanceScale = 1.0f,
        .SetTolerance = 0.04f,
        .GreenAtSweetPoint = 1.0f,
        .GreenPerDistance = 1.0f / 0.35f,
        .KeepsPinAlpha = false,
        .ReparentsPinObject = false,
        .IntroByTrigger = true,
        .FinishScore = 90,
        .FinishDelaySeconds = 3.2f,
        .WalksThiefAtFinish = false,
        .ThiefTrigger = "Walk",
        .ScoreEntryScores = true,
    };
    return v;
}

// Divisor and follow sign are both negative and cancel out: -0.27 on the pick gives s = 0.1 and
// -0.3 on the pin. Flipping just one would drive the pin against the pick.
const LockPickVariant& LockPickVariant::WindowLatch() {
    static const LockPickVariant v{
        .Name = "WindowLockPick",
        .PickAxis = LockAxis::Z,
        .DragUsesX = true,
        .DragSign = -1.0f,
        .WritesTilt = false,
        .AxisDivisor = -2.7f,
        .ApproachAxis = LockAxis::Z,
        .ApproachTo = -2.81f,
        .AlignAxis = LockAxis::Y,
        .ExitAxis = LockAxis::Y,
        .ExitTo = 2.0f,
        .PinAxis = LockAxis::Z,
        .PinFollowSign = -1.0f,
        .HapticDistanceScale = 10.0f,
        .SetTolerance = 0.01f,
        .GreenAtSweetPoint = 0.7f,
        .GreenPerDistance = 10.0f,
        .KeepsPinAlpha = true,
        .ReparentsPinObject = true,
        .IntroByTrigger = false,
        .FinishScore = 180,
        .FinishDelaySeconds = 2.3f,
        .WalksThiefAtFinish = true,
        .ThiefTrigger = "Finish",
        .ScoreEntryScores = false,
    };
    return v;
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
