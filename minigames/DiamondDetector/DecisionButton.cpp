/*
 * Carries one choice from the tap to the arrival of the object. Start hides the button, picks its
 * target and attaches what runs on arrival; Respawn and Dispose then open and close it to taps
 * through the collider, the one state Shown reads. Execute sends the object off and, by default,
 * also starts the countdown to the next scenario, so flight and countdown run side by side.
 * ChangeParent looks up _preciousObject only on arrival, so the field must still hold the object
 * that flew.
 */
#include "minigames/DiamondDetector/DecisionButton.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/PressMachine.h"
#include "minigames/DiamondDetector/VaultBox.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void DecisionButton::Start() {
    auto* t = GetTransform();
    // Read before the shrink to zero below: Respawn grows the button back to this scale.
    _initialScale = t->LocalScale();
    t->SetLocalScale(Vector3::Zero());
    // Hidden until a detection completes: a shrunk button takes no tap.
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    // Attached ahead of the press or the vault move, so that the haptic leads the action it
    // belongs to.
    OnDecision.Attach(this, &DecisionButton::VibrateOnPlace);
    if (_decision == Decision::PressMachine) {
        if (auto* machine = _pressMachine.Get()) {
            OnDecision.Attach(machine, &PressMachine::Press);
            _target = machine->Set(_preciousObject.Get());
        }
    } else {
        if (auto* vault = _vaultBox.Get()) _target = vault->GetNextTarget();
        OnDecision.Attach(this, &DecisionButton::ChangeParent);
    }
    if (PresentsFirstObject()) Present(_preciousObject.Get());
}

// Activates the object, then slides its x to 0; the OutBack ease runs a little past that point and
// settles back. A null object is ignored.
void DecisionButton::Present(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(true);
    Tween::MoveX(Ref<engine::Transform>(object->GetTransform()), 0.0f, PresentSeconds)
        .SetEase(engine::Ease::OutBack);
}

// Refreshes the target along with the object. The press is asked again for each object, the vault
// only while TakesNewVaultPlace allows it; otherwise the earlier place stays in use.
void DecisionButton::SetPreciousObject(engine::GameObject* object) {
    _preciousObject = object;
    Present(object);
    if (_decision == Decision::PressMachine) {
        if (auto* machine = _pressMachine.Get()) _target = machine->Set(object);
    } else if (TakesNewVaultPlace()) {
        if (auto* vault = _vaultBox.Get()) _target = vault->GetNextTarget();
    }
}

// A button without a collider counts as hidden, so Execute refuses it.
bool DecisionButton::Shown() const {
    auto* collider = _collider.Get();
    return collider && collider->Enabled();
}

void DecisionButton::OnPointerClick(const engine::PointerEventData&) {
    Execute();
}

void DecisionButton::Execute() {
    if (!Shown()) return;
    BeforeDecision();
    Managers::VibrationManager::TransientVibration(TapIntensity, TapSharpness);
    if (auto* level = _levelController.Get()) level->OnDecisionMade.Raise();

    // The flight outlasts this call, so the callback holds a Ref and does nothing if the button is
    // gone by then.
    Ref<DecisionButton> self(this);
    auto arrive = [self] {
        if (auto* me = self.Get()) me->OnDecision.Raise();
    };
    auto* object = _preciousObject.Get();
    auto* target = _target.Get();
    if (object && target) {
        Ref<engine::Transform> t(object->GetTransform());
        Tween::Move(t, target->Position(), FlySeconds).AddOnComplete(arrive);
        // Relative to the object's present scale: 2.0 ends at 1.6.
        Tween::Scale(t, t->LocalScale() * FlyScale, FlySeconds);
        Tween::RotateAround(t, Vector3::Up(), FlyTurnDegrees, FlySeconds);
    } else {
        engine::Log::Error("DecisionButton: {0} has {1}", DebugName(),
                           object ? "no target to send the object to" : "no object to send");
        // Hosted off the button: showing or hiding it cancels its own tweens.
        auto* level = _levelController.Get();
        Tween::DelayedCall(Ref<engine::Object>(level ? level->GetGameObject() : GetGameObject()), FlySeconds,
                           arrive);
    }
    AfterDecision();
}

void DecisionButton::AfterDecision() {
    ScheduleNextObject();
}

// The wait of 1 s starts with the 0.5 s flight, which leaves 0.5 s after arrival. Keep FlySeconds
// below NextObjectSeconds, or ChangeParent may find the next object in _preciousObject.
void DecisionButton::ScheduleNextObject() {
    auto* level = _levelController.Get();
    if (!level) return;
    Ref<DiamondDetectorLevelController> ref(level);
    Tween::DelayedCall(Ref<engine::Object>(level->GetGameObject()), NextObjectSeconds, [ref] {
        if (auto* l = ref.Get()) l->StartNewScenario();
    });
}

void DecisionButton::ScaleTo(const Vector3& scale) {
    Ref<engine::Transform> t(GetTransform());
    // Ends a grow or shrink still under way, so that two scale tweens do not pull against each
    // other.
    Tween::Cancel(Ref<engine::Object>(GetGameObject()));
    Tween::Scale(t, scale, ShowSeconds);
}

void DecisionButton::Respawn() {
    if (auto* collider = _collider.Get()) collider->SetEnabled(true);
    ScaleTo(_initialScale);
}

// The collider goes off at once, not after the 0.25 s shrink, so a tap on the shrinking button is
// refused.
void DecisionButton::Dispose() {
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    ScaleTo(Vector3::Zero());
}

void DecisionButton::ChangeParent() {
    auto* object = _preciousObject.Get();
    auto* vault = _vaultBox.Get();
    if (object && vault) object->GetTransform()->SetParent(vault->GetTransform(), true);
}

void DecisionButton::VibrateOnPlace() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
