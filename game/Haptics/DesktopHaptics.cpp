/*
 * Turns haptic calls into a log line and, if enabled, a flash on screen. Once Install has made an
 * instance the engine's back end, calls arrive at Play, which derives a kind and an intensity from
 * the operation and hands both to the log and to HapticPulseIndicator. The three static helpers
 * depend on nothing but the call they are given.
 */
#include "game/Haptics/DesktopHaptics.h"

#include "engine/extras/Haptics.h"
#include "engine/log/Log.h"
#include "game/Haptics/HapticPulseIndicator.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>

namespace heist::game {

namespace {

// How strong a preset feels on a phone, roughly, so the log and the
// indicator tell a light tick from a heavy thud.
float PresetStrength(engine::HapticPattern p) {
    // Presets can come from scene data as plain numbers. A value outside the enumeration matches
    // no case and falls through to the final return, giving strength 0.
    switch (p) {
    case engine::HapticPattern::Selection:
        return 0.3f;
    case engine::HapticPattern::Success:
        return 0.7f;
    case engine::HapticPattern::Warning:
        return 0.8f;
    case engine::HapticPattern::Failure:
        return 1.0f;
    case engine::HapticPattern::LightImpact:
        return 0.4f;
    case engine::HapticPattern::MediumImpact:
        return 0.7f;
    case engine::HapticPattern::HeavyImpact:
        return 1.0f;
    case engine::HapticPattern::RigidImpact:
        return 0.9f;
    case engine::HapticPattern::SoftImpact:
        return 0.5f;
    case engine::HapticPattern::None:
        return 0.0f;
    }
    return 0.0f;
}

// The two stop operations are left out, so they reach the log but never flash the indicator.
bool IsFelt(engine::HapticOperation op) {
    return op == engine::HapticOperation::PlayPreset || op == engine::HapticOperation::PlayTransient ||
           op == engine::HapticOperation::Vibrate || op == engine::HapticOperation::PlayAdvanced ||
           op == engine::HapticOperation::UpdateContinuous;
}

} // namespace

std::string DesktopHaptics::KindOf(const engine::HapticCall& c) {
    switch (c.Operation) {
    case engine::HapticOperation::PlayPreset:
        return engine::HapticPatternName(c.Pattern);
    case engine::HapticOperation::PlayTransient:
        return "Transient";
    case engine::HapticOperation::Vibrate:
        return "Vibrate";
    case engine::HapticOperation::PlayAdvanced:
        return "Advanced";
    case engine::HapticOperation::UpdateContinuous:
        return "Continuous";
    case engine::HapticOperation::StopContinuous:
        return "StopContinuous";
    case engine::HapticOperation::StopAll:
        return "StopAll";
    }
    return "?";
}

float DesktopHaptics::IntensityOf(const engine::HapticCall& c) {
    switch (c.Operation) {
    case engine::HapticOperation::PlayPreset:
        return PresetStrength(c.Pattern);
    case engine::HapticOperation::PlayTransient:
    case engine::HapticOperation::UpdateContinuous:
        // Passed on as the caller gave it, without clamping. The log shows the raw value, and the
        // indicator limits it for itself.
        return c.Intensity;
    case engine::HapticOperation::Vibrate:
        return 1.0f;
    case engine::HapticOperation::PlayAdvanced: {
        // Starting from zero gives an empty pattern intensity 0 and makes negative amplitudes
        // count as silence.
        int loudest = 0;
        for (int a : c.Amplitudes)
            loudest = std::max(loudest, a);
        // Amplitudes are scaled against 255. The pattern 0, 40, 0, 80 peaks at 80, and 80 / 255 is
        // about 0.31; a peak above 255 is held at 1.
        return std::clamp(float(loudest) / 255.0f, 0.0f, 1.0f);
    }
    default:
        return 0.0f;
    }
}

std::string DesktopHaptics::Describe(const engine::HapticCall& c) {
    return fmt::format("haptic {} intensity {:.2f} at {:.3f} s", KindOf(c), IntensityOf(c), c.UnscaledTime);
}

void DesktopHaptics::Play(const engine::HapticCall& call) {
    engine::Log::Info("{0}", Describe(call));
    if (_showIndicator && IsFelt(call.Operation))
        HapticPulseIndicator::Pulse(KindOf(call), IntensityOf(call));
}

void DesktopHaptics::Install(bool showIndicator) {
    // The engine receives a shared pointer and no other reference is kept here, so the back end's
    // lifetime rests with the engine.
    engine::Haptics::UseBackend(std::make_shared<DesktopHaptics>(showIndicator));
}

} // namespace heist::game
