#pragma once
// A frame-rate label with a running median, a development aid placed on a
// text label. Every updateInterval seconds (scaled) it shows the mean rate
// of the window, or the median with showMedian, as "{0:F2} FPS ({1:F1} ms)".
// Frames of zero length (time stopped) are not counted, so the label holds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

class FPSDisplay : public engine::Component {
public:
    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    void ResetMedianAndAverage();

    // The label text for a rate: "60.00 FPS (16.7 ms)".
    static std::string Format(float fps);

    void Awake() override;
    void Update() override;

    // Scene data.
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.5f;
    float currentFPS = 0.0f;
    float median = 0.0f;
    float average = 0.0f;
    engine::Ref<engine::ui::Text> uguiText;
};
