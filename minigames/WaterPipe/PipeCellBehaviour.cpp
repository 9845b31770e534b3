/*
 * Keeps a pipe piece's angle and runs its tap turns. Initialize puts the piece in its solved pose
 * and must come first, SetShuffledEuler turns it away, and TurnCell brings it round by quarter
 * turns. CheckTheAngle sets the look after each of these changes, and a finished turn also asks
 * the level manager whether the level is complete.
 */
#include "minigames/WaterPipe/PipeCellBehaviour.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

#include <cmath>
#include <cstdlib>

namespace GameMechBehaviours::MiniGames::WaterPipe {

using engine::Ref;
using engine::Vector3;

int PipeCellBehaviour::NormalisedAngle(float z) {
    int whole = int(std::lround(double(z)));
    // The second modulo handles negative angles: -90 becomes 270. An angle of 359.6 rounds to 360
    // and becomes 0.
    return ((whole + 360) % 360 + 360) % 360;
}

void PipeCellBehaviour::WriteAngle(float z) {
    GetTransform()->SetLocalEulerAngles(Vector3(0, 0, z));
}

void PipeCellBehaviour::ShowDark(bool dark) {
    if (auto* d = _darkPipe.Get()) d->SetActive(dark);
    if (auto* l = _lightPipe.Get()) l->SetActive(!dark);
}

void PipeCellBehaviour::Initialize() {
    // Turns overwrite the local rotation, so reading it again on a later Initialize could take a
    // turned pose for the solution.
    if (!_authoredRead) {
        _authoredEulerZ = NormalisedAngle(GetTransform()->LocalEulerAngles().z);
        _authoredRead = true;
    }
    ShowDark(true);
    IsShuffled = false;
    CurrentEulerZ = TargetEulerZ = _authoredEulerZ;
    _tapOk = true;
    WriteAngle(float(TargetEulerZ));
    CheckTheAngle();
}

void PipeCellBehaviour::SetShuffledEuler() {
    ShowDark(false);
    IsShuffled = true;
    // The value may drop below zero: an authored 0 becomes -90, and one tap adds 90 and brings it
    // back to the target.
    CurrentEulerZ -= 90;
    WriteAngle(float(CurrentEulerZ));
    CheckTheAngle();
}

void PipeCellBehaviour::CheckTheAngle() {
    int d = std::abs(CurrentEulerZ - TargetEulerZ);
    // A target of 90 and a current angle of 270 differ by 180, which is correct for a piece with
    // _modularValue 180 and wrong for one with 90.
    IsAngleCorrect = d == 0 || (_modularValue == 180 && d == 180);
    ShowDark(IsAngleCorrect);
}

void PipeCellBehaviour::TurnCell() {
    if (!_tapOk) return;
    auto* game = WaterPipeMinigameManager::Instance();
    if (game && game->isLevelCompleted) return;
    _tapOk = false;
    Ref<PipeCellBehaviour> self(this);
    Ref<engine::Transform> t(GetTransform());
    if (IsAngleCorrect) {
        Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
        Vector3 before(0, 0, float(CurrentEulerZ));
        WriteAngle(before.z);
        engine::Tween::RotateLocal(t, before + Vector3(0, 0, NudgeDegrees), NudgeSeconds)
            .SetEase(engine::Ease::Shake)
            .SetOnComplete([self, before] {
                auto* me = self.Get();
                if (!me) return;
                // Writing the exact angle back leaves no remainder from the shake; CurrentEulerZ
                // was not changed by it.
                me->WriteAngle(before.z);
                me->_tapOk = true;
            });
        return;
    }
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    WriteAngle(float(CurrentEulerZ));
    // The target is not wrapped here: from 270 it is 360, still a quarter turn ahead, and the
    // completion below stores it as 0.
    _targetEuler = Vector3(0, 0, float(CurrentEulerZ + 90));
    engine::Tween::RotateLocal(t, _targetEuler, _rotateTime).SetOnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        me->WriteAngle(me->_targetEuler.z);
        me->CurrentEulerZ = NormalisedAngle(me->_targetEuler.z);
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
        me->CheckTheAngle();
        if (auto* g = WaterPipeMinigameManager::Instance()) g->CheckIfLevelCompleted();
        // Taps stay closed until the new angle has been stored and checked.
        me->_tapOk = true;
    });
}

} // namespace GameMechBehaviours::MiniGames::WaterPipe
