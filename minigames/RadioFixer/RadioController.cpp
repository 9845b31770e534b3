/*
 * Turns vertical drags into a knob angle and an accumulated value that Update passes to the
 * player's wave and to the haptic strength. Move input and press input are attached separately,
 * each with its own flag, so turning can be paused while a release is still heard. Changing hands
 * pauses the turning, animates a travelling knob and then points CharacterModel at the second one.
 * Once disposed, the controller cannot be started again.
 */
#include "minigames/RadioFixer/RadioController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/extras/Haptics.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/RadioFixer/RadioFixerInputManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

#include <cmath>

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;
using Managers::VibrationManager;

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 359
// becomes -1, 540 becomes 180, and -180 becomes 180.
float RadioController::SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

void RadioController::Start() {
    AttachPressAndRelease();
    if (auto* input = _inputManager.Get(); input && !_moveAttached) {
        input->OnDrag.Attach(this, &RadioController::Move);
        _moveAttached = true;
    }
    if (auto* spectrum = _spectrum.Get()) spectrum->SpectrumFixed.Attach(this, &RadioController::Dispose);
    // Gives the target transform the knob's starting angles; either reference may be empty.
    if (auto* model = CharacterModel.Get())
        if (auto* target = _targetPosWithoutLerp.Get())
            target->SetLocalEulerAngles(model->LocalEulerAngles());
    _enabled = !_disposed;
}

void RadioController::AttachPressAndRelease() {
    auto* input = _inputManager.Get();
    // The flag prevents a double attachment, which would run each handler twice per press. Without
    // an input manager it stays false, so a later call can still attach.
    if (!input || _pressAttached) return;
    input->OnSelected.Attach(this, &RadioController::OnObjectSelected);
    input->OnReleased.Attach(this, &RadioController::OnObjectRelease);
    _pressAttached = true;
}

void RadioController::StartController() {
    // A hand change can finish after the radio is fixed; this keeps its completion callback from
    // switching the knob back on.
    if (_disposed) return;
    if (auto* input = _inputManager.Get(); input && !_moveAttached) {
        input->OnDrag.Attach(this, &RadioController::Move);
        _moveAttached = true;
    }
    _enabled = true;
}

// The knob stops turning; press and release stay heard, so a finger lifted
// meanwhile still ends the continuous haptic.
void RadioController::StopController() {
    if (auto* input = _inputManager.Get(); input && _moveAttached) {
        input->OnDrag.Detach(this, &RadioController::Move);
        _moveAttached = false;
    }
    _enabled = false;
}

void RadioController::DetachAll() {
    StopController();
    if (auto* input = _inputManager.Get(); input && _pressAttached) {
        input->OnSelected.Detach(this, &RadioController::OnObjectSelected);
        input->OnReleased.Detach(this, &RadioController::OnObjectRelease);
    }
    // Cleared even when the input manager is already gone, since there is then nothing left to
    // detach from.
    _pressAttached = false;
}

void RadioController::OnDestroy() {
    DetachAll();
}

void RadioController::Update() {
    if (!_enabled) return;
    // An accumulated drag of 20 sets an amplitude of 20 / 40 = 0.5.
    if (auto* spectrum = _spectrum.Get()) spectrum->SetSinY(_deltaY / DragPerAmplitude);
    _intensity = Mathf::Min(std::fabs(_deltaY), MaxIntensityDrag);
    // At rest the strength becomes 1 / 160 instead of 0, so the continuous haptic never drops to
    // nothing.
    if (_intensity == 0.0f) _intensity = 1.0f;
    // Straight to the platform, so the player's haptics switch is asked here.
    if (_continuousPlaying && Managers::GameDataManager::IsVibrateEnabled())
        engine::Haptics::UpdateContinuous(_intensity / MaxIntensityDrag, HapticSharpness, true);
}

void RadioController::Move(const engine::PointerEventData& eventData) {
    if (!_enabled) return;
    // With the default step size of 0.05, a drag of 20 turns the knob by 1 degree.
    float step = _stepSize * eventData.Delta.y;
    // The drag has wider bounds than the knob. With the defaults the knob stops at 1 while _deltaY
    // runs on to 41, so the wave can reach an amplitude of 41 / 40, which the knob's range alone
    // would not allow. It accumulates even when no knob is assigned.
    _deltaY = Mathf::Clamp(_deltaY + step, _xMinRot - DragSlack, _xMaxRot + DragSlack);
    auto* model = CharacterModel.Get();
    if (!model) return;
    Vector3 euler = model->LocalEulerAngles();
    euler.z = Mathf::Clamp(SignedAngle(euler.z) + step, _xMinRot, _xMaxRot);
    model->SetLocalEulerAngles(euler);
}

void RadioController::OnObjectSelected() {
    VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    // Uses the strength from the last Update; while the press lasts, Update keeps adjusting it.
    VibrationManager::ContinuousHaptic(_intensity / MaxIntensityDrag, HapticSharpness, ContinuousSeconds,
                                       this, true);
    _continuousPlaying = true;
}

void RadioController::OnObjectRelease() {
    VibrationManager::StopContinuousHaptic();
    VibrationManager::StopAllHaptics();
    VibrationManager::Vibrate(HapticPattern::LightImpact);
    // Stops Update from sending further strength changes after the release.
    _continuousPlaying = false;
}

// Runs two tweens of equal length: one turns the travelling knob to the second knob's angles and
// hands over CharacterModel, the other moves it into place, swaps the hands and restores input.
// Meanwhile Update returns early, so the wave keeps its last amplitude until the knob is live
// again at _deltaY 0.
void RadioController::ChangeHand() {
    StopController();
    _changingHand = true;
    auto* animationButton = AnimationButton.Get();
    auto* model = CharacterModel.Get();
    auto* button2 = Button_2.Get();
    if (auto* light = Light_1.Get()) light->Color = LitColor;
    if (!animationButton || !model || !button2) {
        // Without the travelling knob the hand change is immediate.
        _deltaY = 0.0f;
        if (button2) CharacterModel = Button_2;
        _changingHand = false;
        StartController();
        return;
    }
    Vector3 from = model->LocalEulerAngles();
    animationButton->SetLocalEulerAngles(from);
    if (auto* hand = AnimationHand.Get()) hand->SetActive(true);
    if (auto* hand = Hand_1.Get()) hand->SetActive(false);
    // The callbacks run up to half a second later, so they hold references and check them, in case
    // the controller or the travelling knob has gone by then.
    Ref<RadioController> self(this);
    Ref<engine::Transform> travelling(animationButton);
    engine::Tween::Value(Ref<engine::Object>(GetGameObject()), from, button2->LocalEulerAngles(),
                         HandChangeSeconds,
                         [travelling](const Vector3& e) {
                             if (auto* t = travelling.Get()) t->SetLocalEulerAngles(e);
                         })
        .AddOnComplete([self] {
            auto* me = self.Get();
            if (!me) return;
            me->_deltaY = 0.0f;
            me->CharacterModel = me->Button_2;
        });
    engine::Tween::MoveLocal(travelling, button2->LocalPosition(), HandChangeSeconds).AddOnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* hand = me->AnimationHand.Get()) hand->SetActive(false);
        if (auto* hand = me->Hand_2.Get()) hand->SetActive(true);
        me->_changingHand = false;
        me->StartController();
    });
}

void RadioController::Dispose() {
    // Nothing sets this back to false, which is what makes the shutdown final.
    _disposed = true;
    DetachAll();
    if (auto* light = Light_2.Get()) light->Color = LitColor;
}

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
