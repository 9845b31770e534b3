/*
 * Spins the wheel to a drawn slice and reports when the whole turn is over. RotateWheel makes the
 * draws and sets the tick counters, Spin turns the object and passes the stop to the slice's
 * presentation, and only after that are rotateStarted cleared and OnTurnComplete raised. Meanwhile
 * Update counts down haptic pulses. Activate, Deactivate and HideAtOnce share _scaleTween, so each
 * replaces the scaling under way.
 */
#include "screens/MicroGames/WheelOfFortune/Wheel.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"
#include "screens/MicroGames/WheelOfFortune/Slice.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

using Utilities::LTweenExtension;

void Wheel::Update() {
    if (!rotateStarted || vibrationCount < 0) return;
    // On the first update of a 12-tick spin time goes from 0 to 2/12, which meets the threshold,
    // and the count drops to 11. At 0 the factor is 1, which avoids dividing by zero; that last
    // pulse takes the count to -1 and the ticking ends.
    time = engine::Mathf::Lerp(time, 1.0f, vibrationCount == 0 ? 1.0f : 2.0f / float(vibrationCount));
    if (time >= 2.0f / float(rotationCount)) {
        --vibrationCount;
        Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    }
}

// Spin accepts the null this gives for a bad index and then finishes without a presentation.
Slice* Wheel::SliceAt(int index) const {
    return index >= 0 && size_t(index) < Slices.size() ? Slices[size_t(index)].Get() : nullptr;
}

engine::BoxCollider* Wheel::Collider() const {
    return GetGameObject()->GetComponent<engine::BoxCollider>();
}

void Wheel::Activate(Action action) {
    engine::GameObject* go = GetGameObject();
    go->SetActive(true);
    // Replaces a shrink still under way, so two tweens do not pull the scale in opposite
    // directions.
    _scaleTween.Cancel(false);
    _scaleTween =
        LTweenExtension::GetWrapped(engine::Tween::Scale(GetTransform(), engine::Vector3::One(), ScaleSeconds)
                                        .SetIgnoreTimeScale()
                                        .SetOnComplete([this, action = std::move(action)] {
                                            // Re-enabled so the pointer layer sees the collider at its full
                                            // size.
                                            if (auto* box = Collider()) {
                                                box->SetEnabled(false);
                                                box->SetEnabled(true);
                                            }
                                            if (action) action();
                                        }),
                                    go);
}

void Wheel::Deactivate(Action action) {
    engine::GameObject* go = GetGameObject();
    _scaleTween.Cancel(false);
    _scaleTween = LTweenExtension::GetWrapped(
        engine::Tween::Scale(GetTransform(), engine::Vector3::Zero(), ScaleSeconds)
            .SetIgnoreTimeScale()
            .SetOnComplete([this, action = std::move(action)] {
                // Hidden only once the shrink has ended, so the wheel stays visible while it
                // closes; action runs after that.
                GetGameObject()->SetActive(false);
                if (action) action();
            }),
        go);
}

void Wheel::HideAtOnce() {
    _scaleTween.Cancel(false);
    // The hiding is done by the completion of a very short tween, not by this call itself.
    _scaleTween =
        LTweenExtension::GetWrapped(engine::Tween::Scale(GetTransform(), engine::Vector3::Zero(), 0.00001f)
                                        .SetIgnoreTimeScale()
                                        .SetOnComplete([this] { GetGameObject()->SetActive(false); }),
                                    GetGameObject());
}

void Wheel::RotateWheel() {
    // Returning before the draws means a tap during a spin uses up no random numbers, which keeps
    // a seeded replay in step.
    if (rotateStarted) return;
    int r = engine::Random::Range(0, SliceCount);
    int a = engine::Random::Range(2, 5);
    rotateStarted = true;
    // For r = 2 and a = 3 this is 20 ticks. The angle is -1230 degrees less the jitter, and slice
    // 4, centred at -210, ends at the top: -210 - 1230 is four full turns.
    rotationCount = vibrationCount = r + 6 * a;
    Spin(r, a, SliceAt(SliceIndexFor(r)));
}

void Wheel::Spin(int r, int a, Slice* selected) {
    _selectedSlice = selected;
    float j = engine::Random::Range(-MaxJitter, MaxJitter);
    // Without a WheelObject the component's own object turns.
    engine::GameObject* turning = WheelObject.Get() ? WheelObject.Get() : GetGameObject();
    _rotateTween.Cancel(false);
    _rotateTween = LTweenExtension::GetWrapped(
        engine::Tween::Rotate(turning->GetTransform(), engine::Vector3(0, 0, FinalAngle(r, a, j)),
                              SpinSeconds)
            .SetEase(engine::Ease::OutExpo)
            .SetIgnoreTimeScale()
            .SetOnComplete([this] {
                if (auto* particles = Particles.Get()) particles->SetActive(true);
                auto done = [this] {
                    time = 0;
                    // Cleared before the event is raised, so a listener can start the next spin
                    // from inside it.
                    rotateStarted = false;
                    CallRotateComplete();
                };
                if (Slice* slice = _selectedSlice.Get())
                    slice->OnSelected(done);
                else
                    done();
            }),
        turning);
}

void Wheel::CallRotateComplete() {
    OnTurnComplete.Raise();
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
