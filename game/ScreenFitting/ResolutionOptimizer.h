#pragma once
// Measures the frame rate while a level runs and, at the start of the next
// level, lowers the render resolution by the measured shortfall; a run's
// resolution never rises again, and never drops below half size.
//
// Each second of a running level gives a ratio max(fps x CurrentSetRatio /
// _targetFrameRate, _minRatio); AverageRatio is the running mean of the
// ratios since the last change. ResolutionSet applies min(lowest so far,
// AverageRatio) of the native size (full screen), then, 0.1 s later, runs
// _onUpdateCalls (the screens refresh their layouts there).
//
// Before any one-second window has been measured there is no ratio yet:
// ResolutionSet then keeps the resolution as it is. Frames of zero length
// are not counted.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Managers/LevelCompletionParameters.h"

#include <limits>

namespace Utilities {

class ResolutionOptimizer : public engine::Component {
public:
    static constexpr float MeasureWindowSeconds = 1.0f;
    static constexpr float FirstLevelDelaySeconds = 1.5f;
    static constexpr float UpdateCallsDelaySeconds = 0.1f;

    static float AverageRatio() { return _averageRatio; }
    static float CurrentSetRatio() { return _currentSetRatio; }
    // Raised 0.1 s after every resolution change; the floating-item borders
    // attach first, then the overlays.
    static inline engine::Event<> _onUpdateCalls;

    void ResolutionSet();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Handlers of the level events.
    void OnLevelSessionStarted();
    void OnLevelSessionCompleted(Managers::LevelCompletionParameters parameters);

    // As a fresh process has it.
    static void ResetStaticState();

    // Scene data.
    float _minRatio = 0.5f;
    int _targetFrameRate = 60;

    float FrameRate() const { return _frameRate; }
    float MinSetRatio() const { return _minSetRatio; }
    int AverageRatioItemCount() const { return _avg_ratioItemCount; }

private:
    void ReadNativeSize();

    static inline float _averageRatio = 0.0f;
    static inline float _currentSetRatio = 1.0f;

    float _minSetRatio = std::numeric_limits<float>::max();
    float _frameRate = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    float _timePassed = 0.0f;
    float _totalRate = 0.0f;
    int _count = 0;
    int _avg_ratioItemCount = 0;
    float _targetWidth = 0.0f;
    float _targetHeight = 0.0f;
    bool _isFirstLevel = true;
    bool _levelRunning = false;
};

} // namespace Utilities
