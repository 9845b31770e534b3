/*
 * Smooths the frame time in Update, derives the rate from it in LateUpdate and draws the overlay
 * there. Start builds the build label and schedules a single quality check, which uses the rate
 * left by the latest LateUpdate.
 */
#include "game/ScreenFitting/Utilities/FPSDisplay.h"

#include "engine/app/Application.h"
#include "engine/math/Rect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/DebugGui.h"
#include "game/ScreenFitting/ResolutionOptimizer.h"

#include <fmt/format.h>

namespace Utilities {

void FPSDisplay::Start() {
    _testName = engine::Application::Version() + "  " + _buildNote;
    Invoke([this] { CheckQuality(); }, QualityCheckSeconds);
}

void FPSDisplay::CheckQuality() {
    if (_fps < SlowFps) engine::QualitySettings::SetQualityLevel(0);
}

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap to the newest frame time. Starting from zero, a first
    // frame of 0.02 s gives 0.002 s, which reads as 500 fps, so the rate needs some dozens of
    // frames to settle.
    _deltaTime += (engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
}

// All the texts are drawn into the same rectangle, so the growing number of leading line breaks is
// what keeps them on separate rows.
std::vector<std::string> FPSDisplay::Lines() const {
    float ms = _deltaTime * 1000.0f;
    return {
        fmt::format("\n\n\n\n{:.1f} ms ({:.0f} fps)", ms, _fps),
        fmt::format("\n\n\n\n\nRESOLUTION : {} x {}", engine::Screen::Width(), engine::Screen::Height()),
        fmt::format("\n\n\n\n\n\n Avg Ratio : {}", ResolutionOptimizer::AverageRatio()),
        fmt::format("\n\n\n\n\n\n\n BUILD : {}", _testName),
    };
}

void FPSDisplay::LateUpdate() {
    // A zero smoothed frame time (the first frames, a stalled clock) has no rate yet.
    _fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w <= 0 || h <= 0) return;
    // The text height follows the screen: 1920 pixels give 38, by integer division.
    int size = h / 50;
    engine::Rect rect(0, 0, float(w), float(size));
    for (auto& line : Lines())
        engine::ui::DebugGui::Label(rect, line, size, engine::Color::Red());
}

} // namespace Utilities
