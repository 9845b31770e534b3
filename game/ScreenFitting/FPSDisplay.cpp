/*
 * Adds up per-frame rates in Update and, when the interval runs out, turns them into a mean, a
 * slow average and a median estimate, writes the label and starts a new window.
 */
#include "game/ScreenFitting/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

void FPSDisplay::Awake() {
    uguiText = GetComponent<engine::ui::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
    median = 0.0f;
    average = 0.0f;
}

std::string FPSDisplay::Format(float fps) {
    float ms = fps > 0.0f ? 1000.0f / fps : 0.0f;
    return fmt::format("{:.2f} FPS ({:.1f} ms)", fps, ms);
}

void FPSDisplay::Update() {
    float dt = engine::Time::DeltaTime();
    if (!(dt > 0.0f)) return;
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: at scale 0.5 a dt of
    // 0.01 s was 0.02 s of real time, so 50 FPS.
    accum += engine::Time::TimeScale() / dt;
    frames += 1;
    if (timeleft > 0.0f) return;

    currentFPS = accum / float(frames);
    average += (std::fabs(currentFPS) - average) * 0.1f;
    float diff = currentFPS - median;
    float sign = diff > 0.0f ? 1.0f : (diff < 0.0f ? -1.0f : 0.0f);
    // The median steps towards the current rate by at most a share of the average and never
    // overshoots it. With an average of 60 and a learn rate of 0.05 a step is at most 3; after a
    // reset both climb slowly from zero.
    median += sign * std::min(average * medianLearnrate, std::fabs(diff));
    float shown = showMedian ? median : currentFPS;
    if (auto* text = uguiText.Get()) text->SetText(Format(shown));
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}
