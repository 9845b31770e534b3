#pragma once
// The haptics back end of the desktop game: there is no motor, so each
// haptic is written to the log (kind, intensity, time) and, in the window,
// flashes the pulse indicator so a person can see haptics fire. Tests keep
// the engine's recording back end instead.
#include "engine/extras/HapticsBackend.h"

#include <string>

namespace heist::game {

class DesktopHaptics final : public engine::HapticsBackend {
public:
    explicit DesktopHaptics(bool showIndicator) : _showIndicator(showIndicator) {}
    void Play(const engine::HapticCall& call) override;

    // Makes it the platform's back end; the indicator only where a window shows it.
    static void Install(bool showIndicator);

    // "LightImpact", "Transient", "Vibrate", "Advanced", "StopAll", ...
    static std::string KindOf(const engine::HapticCall& call);
    // 0 to 1: the transient's own, a preset's nominal strength, the loudest amplitude of a pattern.
    static float IntensityOf(const engine::HapticCall& call);
    // The log line: "haptic LightImpact intensity 0.40 at 12.345 s".
    static std::string Describe(const engine::HapticCall& call);

private:
    bool _showIndicator;
};

} // namespace heist::game
