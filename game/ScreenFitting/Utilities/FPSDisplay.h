#pragma once
// The on-screen debug overlay: frame time and rate, the render resolution,
// the resolution optimiser's average ratio and the build, in red in the top
// left corner. Eight seconds (scaled) after it starts, a device below 23
// frames per second is dropped to the lowest quality level.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Utilities {

class FPSDisplay : public engine::Component {
public:
    static constexpr float QualityCheckSeconds = 8.0f;
    static constexpr float SlowFps = 23.0f;

    void Start() override;
    void Update() override;
    // The immediate-mode overlay: queues its four labels for this frame.
    void LateUpdate() override;

    // The four label texts, each pushed down by its leading line breaks.
    std::vector<std::string> Lines() const;
    float Fps() const { return _fps; }
    const std::string& TestName() const { return _testName; }

    // Scene data.
    std::string _buildNote = "T1_32_2";

private:
    void CheckQuality();

    float _deltaTime = 0.0f;
    float _fps = 0.0f;
    std::string _testName;
};

} // namespace Utilities
