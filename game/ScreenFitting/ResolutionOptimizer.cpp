/*
 * Steers the render resolution by the measured frame rate. The level events switch the component
 * on and off, so Update gathers rates while a level runs; each finished window feeds the shared
 * average ratio, and a later level start has ResolutionSet turn that average into a resolution.
 * The ratio applied then goes into the next measurements, which keeps them expressed as a share of
 * the native size.
 */
#include "game/ScreenFitting/ResolutionOptimizer.h"

#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Managers/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

void ResolutionOptimizer::ResetStaticState() {
    _averageRatio = 0.0f;
    _currentSetRatio = 1.0f;
}

void ResolutionOptimizer::Awake() {
    // The static flag registers the hook once per process, however many instances wake.
    static bool resetHooked = false;
    if (!resetHooked) {
        resetHooked = true;
        engine::Engine::AddResetHook("game.resolutionOptimizer", [] { ResetStaticState(); });
    }
    Managers::LevelManager::LevelSessionStarted.Attach(this, &ResolutionOptimizer::OnLevelSessionStarted);
    Managers::LevelManager::LevelSessionCompleted.Attach(this, &ResolutionOptimizer::OnLevelSessionCompleted);
}

void ResolutionOptimizer::Start() {
    ReadNativeSize();
    // No measuring before the first level; a level that started before this
    // object's first frame (the main scene starts one at once) keeps it on.
    if (!_levelRunning) SetEnabled(false);
}

void ResolutionOptimizer::ReadNativeSize() {
    _width = float(engine::Screen::NativeWidth());
    _height = float(engine::Screen::NativeHeight());
}

void ResolutionOptimizer::OnLevelSessionStarted() {
    _levelRunning = true;
    if (_isFirstLevel) {
        _isFirstLevel = false;
        engine::Ref<ResolutionOptimizer> self(this);
        // The delay is longer than one measuring window, so the first level can already act on its
        // own frame rate. The callback goes through a Ref because the component may be gone by
        // then.
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), FirstLevelDelaySeconds, [self] {
            if (auto* s = self.Get()) s->ResolutionSet();
        });
    } else {
        ResolutionSet();
    }
    SetEnabled(true);
}

void ResolutionOptimizer::OnLevelSessionCompleted(Managers::LevelCompletionParameters) {
    _levelRunning = false;
    SetEnabled(false);
}

void ResolutionOptimizer::Update() {
    float d = engine::Time::UnscaledDeltaTime();
    if (!(d > 0.0f)) return;
    _timePassed += d;
    _totalRate += 1.0f / d;
    _count += 1;
    if (!(_timePassed > MeasureWindowSeconds)) return;

    _frameRate = _totalRate / float(_count);
    _timePassed = 0.0f;
    _totalRate = 0.0f;
    _count = 0;

    // At ratio 1, 45 fps against a target of 60 gives 0.75. If that ratio then yields 60 fps, the
    // result is 60 x 0.75 / 60 = 0.75 again, so the setting holds.
    float ratio = std::max(_frameRate * _currentSetRatio / float(std::max(_targetFrameRate, 1)), _minRatio);
    int n = _avg_ratioItemCount;
    // This equals (n x mean + ratio) / (n + 1): one earlier item of 0.8 and a new 0.6 give 0.5 x
    // (0.8 + 0.6) = 0.7.
    if (n > 0) ratio = float(n) / float(n + 1) * (_averageRatio + ratio / float(n));
    _averageRatio = ratio;
    _avg_ratioItemCount = n + 1;
}

void ResolutionOptimizer::ResolutionSet() {
    if (!(_averageRatio > 0.0f)) {
        engine::Log::Debug("ResolutionOptimizer: no frame rate measured yet; the resolution stays");
        return;
    }
    // A level can start before Start has read the native size, so it is read here when still
    // missing.
    if (!(_width > 0.0f) || !(_height > 0.0f)) ReadNativeSize();
    if (!(_width > 0.0f) || !(_height > 0.0f)) {
        engine::Log::Warning(
            "ResolutionOptimizer: the native screen size is not known yet; the resolution stays");
        return;
    }
    float set = std::min(_minSetRatio, _averageRatio);
    _minSetRatio = set;
    _currentSetRatio = set;
    // The average can exceed 1 on a fast device; the cap keeps the size from going above native.
    _targetWidth = std::min(_width, set * _width);
    _targetHeight = std::min(_height, set * _height);
    // Truncated, but a ratio a rounding step below 1 must not cost a pixel.
    auto truncate = [](float v) { return std::max(1, int(std::floor(v + 1e-3f))); };
    engine::Screen::SetResolution(truncate(_targetWidth), truncate(_targetHeight), true);
    // With the count at zero the next window replaces the average instead of joining it, as the
    // older ratios belong to the former resolution. Until that window ends the old average stays
    // in use.
    _avg_ratioItemCount = 0;
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), UpdateCallsDelaySeconds,
                               [] { _onUpdateCalls.Raise(); });
}

} // namespace Utilities
