/*
 * Plays the press and makes the held object vanish part-way through. Set stores the object, Press
 * starts the motion and the haptic and books Burst 0.3 s later, and Burst acts on whatever object
 * is stored at that moment. Calling Set again inside that delay therefore changes which object
 * disappears.
 */
#include "minigames/DiamondDetector/PressMachine.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

using engine::Ref;
using engine::Tween;

MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator* PressMachine::Vibrator() const {
    auto* game = DiamondDetectorMinigameManager::Instance();
    return game ? game->AHAPVibrator.Get() : nullptr;
}

engine::Transform* PressMachine::Set(engine::GameObject* object) {
    _object = object;
    return _target.Get();
}

void PressMachine::Press() {
    // A missing presser skips only the motion; the haptic and the delayed burst still run.
    if (auto* presser = _presser.Get())
        Tween::MoveLocalY(Ref<engine::Transform>(presser), PressedY, PressSeconds)
            .SetEase(engine::Ease::InOutQuart)
            .SetLoopPingPong(1);
    Managers::VibrationManager::ContinuousHaptic(HapticIntensity, HapticSharpness, PressSeconds, this, false);
    Ref<PressMachine> self(this);
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), BurstAfterSeconds, [self] {
        if (auto* me = self.Get()) me->Burst();
    });
}

void PressMachine::Burst() {
    if (auto* particles = _explosiveParticle.Get()) {
        particles->Emission.Enabled = true;
        // Assigning the list replaces earlier bursts instead of adding to them, so repeated
        // presses do not pile up particles. It comes before Play so that the run starts with these
        // settings.
        particles->Emission.Bursts = {engine::ParticleSystem::Burst{0.0f, BurstCount, 1, 0.01f}};
        particles->Play();
    }
    // The object is deactivated and _object is not cleared, so Object still returns it until the
    // next Set or until it is destroyed.
    if (auto* object = _object.Get()) object->SetActive(false);
    if (auto* vibrator = Vibrator()) vibrator->Vibrate();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
