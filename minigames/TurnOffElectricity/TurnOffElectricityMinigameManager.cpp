/*
 * Plays the scene around the puzzle: showing the tablet, cutting cables, scoring and the closing
 * animation. CutCable starts a camera swing and two delayed calls, one for the cut and one for the
 * way back, which share the cable index checked at the start. The last cable's return leads to
 * PlayOutro, and the outro's animation event then calls FinishGame. VoltNumberManager reaches this
 * object through Instance, which is set just before activation.
 */
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Haptics/VibrationManager.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void TurnOffElectricityMinigameManager::OnJustBeforeMiniGameActivated(int) {
    _instance = this;
}

void TurnOffElectricityMinigameManager::OnJustBeforeMiniGameDeActivated() {
    Managers::VibrationManager::StopAllHaptics();
}

// Both lists must hold a live entry at the index, so callers can index either one after a single
// check.
bool TurnOffElectricityMinigameManager::CableExists(int index, const char* what) const {
    bool ok = index >= 0 && size_t(index) < _electricity.size() && size_t(index) < _ropeWalls.size() &&
              _electricity[size_t(index)] && _ropeWalls[size_t(index)];
    if (!ok)
        engine::Log::Error("TurnOffElectricityMinigameManager: {0} of cable {1}, but there are {2} sparks "
                           "and {3} cables",
                           what, index, _electricity.size(), _ropeWalls.size());
    return ok;
}

engine::TweenHandle TurnOffElectricityMinigameManager::SwingCamera(const Vector3& position,
                                                                   const Vector3& euler, float seconds) {
    auto* camera = Camera.Get();
    // The empty handle tells CutCable that no turn will complete, so it plays the outro at once.
    if (!camera) return {};
    Ref<engine::Transform> t(camera->GetTransform());
    Tween::MoveLocal(t, position, seconds);
    // The tween counts Euler angles as plain numbers: aim at the nearest equal
    // angle, or the camera would spin most of a turn.
    Vector3 from = t->LocalEulerAngles();
    // With y at 322.021 and a target of -24, DeltaAngle gives 13.979, so y goes to 336 instead of
    // back through 346 degrees.
    Vector3 to(from.x + engine::Mathf::DeltaAngle(from.x, euler.x),
               from.y + engine::Mathf::DeltaAngle(from.y, euler.y),
               from.z + engine::Mathf::DeltaAngle(from.z, euler.z));
    return Tween::RotateLocal(t, to, seconds);
}

void TurnOffElectricityMinigameManager::CutCable(int index) {
    if (!CableExists(index, "a cut")) return;
    SwingCamera(_cableViewPosition, _cableViewEuler, CameraToCablesSeconds);

    Ref<engine::Object> host(GetGameObject());
    // The callbacks hold a Ref and test it, as the component may be gone by the time they run.
    Ref<TurnOffElectricityMinigameManager> self(this);
    Tween::DelayedCall(host, CutAfterSeconds, [self, index] {
        auto* me = self.Get();
        if (!me) return;
        me->Score();
        if (auto* rope = me->_ropeWalls[size_t(index)].Get())
            Tween::MoveLocalX(Ref<engine::Transform>(rope), RopeJoltX, RopeJoltSeconds).SetLoopPingPong(1);
        if (auto* vibrator = me->_vibrator.Get()) vibrator->Vibrate();
        me->SetParticle(SparksPerSecond, index);
    });
    // The sparks run from 1 s to 1.5 s, about 10 particles at 20 per second, and the camera is
    // back at about 2 s.
    Tween::DelayedCall(host, ReturnAfterSeconds, [self, index] {
        auto* me = self.Get();
        if (!me) return;
        engine::TweenHandle turn =
            me->SwingCamera(me->_tabletViewPosition, me->_tabletViewEuler, CameraBackSeconds);
        me->SetParticle(0.0f, index);
        if (index != LastCable) return;
        auto outro = [self] {
            if (auto* m = self.Get()) m->PlayOutro();
        };
        // Waiting for the turn keeps the tablet visible until the camera has come to rest.
        if (turn.Id() != 0)
            turn.AddOnComplete(outro);
        else
            outro();
    });
}

void TurnOffElectricityMinigameManager::PlayOutro() {
    if (auto* tablet = _tablet.Get()) tablet->SetActive(false);
    for (auto* animator : {_mainAnimator.Get(), _thiefAnimator.Get()}) {
        if (!animator) continue;
        // The intro's events disabled both animators, so each is enabled before its trigger is
        // set.
        animator->SetEnabled(true);
        animator->SetTrigger(FinishTrigger);
    }
}

void TurnOffElectricityMinigameManager::SetParticle(float value, int index) {
    if (!CableExists(index, "sparks")) return;
    _electricity[size_t(index)]->Emission.RateOverTime = value;
}

void TurnOffElectricityMinigameManager::Score() {
    GainScore(CableScore, FeedbackType::SmallFeedback);
}

void TurnOffElectricityMinigameManager::FinishGame() {
    FinishMiniGame(true);
}

void TurnOffElectricityMinigameManager::IntroAnimationEnd() {
    if (auto* tablet = _tablet.Get()) tablet->SetActive(true);
    if (auto* thief = _thiefAnimator.Get()) thief->SetEnabled(false);
}

void TurnOffElectricityMinigameManager::DisableAnimator() {
    if (auto* animator = _mainAnimator.Get()) animator->SetEnabled(false);
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
