/*
 * Turns an object's level into a timed climb of bars and a verdict light. Run queues one delayed
 * call per bar on the meter object, and the call for the last bar sets the guide light, fires the
 * trigger and marks ReachedMax. TurnOff queues the fall on the same object, so cancelling there
 * stops a climb and a fall alike. _preciousLevel, stored by Run, tells LightBar which bar is last
 * and TurnOff and Reset how many to darken.
 */
#include "minigames/DiamondDetector/DetectMeter.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DiamondDetector/ColorBar.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

using engine::Ref;
using engine::Tween;

// The square makes the gaps widen as the bars climb. At speed 1, bar 0 lights at once, bar 1 after
// 0.0225 s, bar 4 after 0.36 s and bar 8 after 1.44 s. A larger speed value lengthens the delays.
float DetectMeter::BarDelay(int i, float speed) {
    float step = float(i) * StepSeconds * speed;
    return step * step;
}

engine::GameObject* DetectMeter::RealSign() const {
    auto* light = _realLight.Get();
    return light ? light->GetGameObject() : nullptr;
}

engine::GameObject* DetectMeter::FakeSign() const {
    auto* light = _fakeLight.Get();
    return light ? light->GetGameObject() : nullptr;
}

bool DetectMeter::Pending() const {
    auto* meter = _meter.Get();
    return meter && Tween::IsTweening(Ref<engine::Object>(meter));
}

void DetectMeter::CancelPending() {
    if (auto* meter = _meter.Get()) Tween::Cancel(Ref<engine::Object>(meter));
}

void DetectMeter::Show(engine::SpriteRenderer* light, bool shown) {
    if (light) light->GetGameObject()->SetActive(shown);
}

void DetectMeter::Run(int level) {
    if (Locked) return;
    // Stored before the calls are queued, because LightBar compares against it to spot the last
    // bar.
    _preciousLevel = level;
    CancelPending();
    auto* meter = _meter.Get();
    if (!meter) {
        engine::Log::Error("DetectMeter: the meter has no object to run on");
        return;
    }
    // The calls capture the owning behaviour by Ref, not this record: the record lives inside the
    // behaviour and goes with it, and an empty Ref makes a late call do nothing.
    Ref<DiamondDetectorBehaviour> owner = _owner;
    for (int i = 0; i < level; ++i)
        Tween::DelayedCall(Ref<engine::Object>(meter), BarDelay(i, Speed), [owner, i] {
            if (auto* o = owner.Get()) o->DetectMeter.LightBar(i);
        });
}

void DetectMeter::LightBar(int i) {
    Managers::VibrationManager::TransientVibration(BarIntensity, BarSharpness);
    if (size_t(i) < _detectMeterBars.size() && _detectMeterBars[size_t(i)])
        _detectMeterBars[size_t(i)]->TurnOn();
    else
        engine::Log::Error("DetectMeter: there is no bar {0}; the meter has {1}", i, _detectMeterBars.size());
    // Stands outside the check above, so a level higher than the number of bars still completes
    // the detection.
    if (i + 1 == _preciousLevel) SetGuideLight(_preciousLevel);
}

void DetectMeter::DropBar(int k) {
    if (size_t(k) < _detectMeterBars.size() && _detectMeterBars[size_t(k)])
        _detectMeterBars[size_t(k)]->TurnOff();
}

// Shows one light for the level: 4 gives the fake one, 5 the real one.
void DetectMeter::SetGuideLight(int level) {
    auto* fake = _fakeLight.Get();
    auto* real = _realLight.Get();
    Show(fake, false);
    Show(real, false);
    bool isFake = level < RealFrom;
    Show(isFake ? fake : real, true);
    if (fake) {
        // The colour is taken once, before the first blink changes its alpha; a later reading
        // could catch it half faded.
        if (!_fakeColorKnown) {
            _fakeColor = fake->Color;
            _fakeColorKnown = true;
        }
        Tween::Cancel(Ref<engine::Object>(fake));
    }
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    if (isFake && fake) {
        fake->Color = _fakeColor;
        Tween::Alpha(Ref<engine::SpriteRenderer>(fake), 1.0f, BlinkSeconds).SetFrom(0.0f).SetLoopPingPong(0);
    }
    if (auto* trigger = DetectorTrigger.Get()) trigger->TriggerEvent();
    // Set even when the trigger has already fired for this object, so a repeated full reading can
    // be locked on release too.
    ReachedMax = true;
}

void DetectMeter::TurnOffGuideLight() {
    auto* fake = _fakeLight.Get();
    if (fake) {
        // Cancelled before the colour is restored, or the blink would go on writing its alpha over
        // it.
        Tween::Cancel(Ref<engine::Object>(fake));
        // The blink may have stopped half-way: the light comes back whole next time.
        if (_fakeColorKnown) fake->Color = _fakeColor;
    }
    Show(fake, false);
    Show(_realLight.Get(), false);
}

void DetectMeter::TurnOff() {
    if (Locked) return;
    // Without this, bars still waiting to light would come on after the object was left.
    CancelPending();
    TurnOffGuideLight();
    ReachedMax = false;
    auto* meter = _meter.Get();
    if (!meter) return;
    Ref<DiamondDetectorBehaviour> owner = _owner;
    // For level 3, bar 2 goes dark after 0.04 s, bar 1 after 0.08 s and bar 0 after 0.12 s. Bars
    // the run never reached are included, which does no more than set their dark colour again.
    for (int k = _preciousLevel - 1; k >= 0; --k)
        Tween::DelayedCall(Ref<engine::Object>(meter), float(_preciousLevel - k) * DropSeconds, [owner, k] {
            if (auto* o = owner.Get()) o->DetectMeter.DropBar(k);
        });
}

// Unlike TurnOff, works on a locked meter and darkens the bars at once. It leaves the trigger
// alone, which has its own Reset.
void DetectMeter::Reset() {
    CancelPending();
    Locked = false;
    ReachedMax = false;
    TurnOffGuideLight();
    for (int k = 0; k < _preciousLevel && size_t(k) < _detectMeterBars.size(); ++k)
        if (auto* bar = _detectMeterBars[size_t(k)].Get()) bar->TurnOff();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
