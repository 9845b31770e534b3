/*
 * Turns each haptics request into a HapticCall and passes it to the current back end. The play and
 * stop methods fill in only the fields their operation uses, then Send stamps the time and frame
 * and forwards the record. The recording back end is owned separately from the current one, so
 * switching to the log or a custom back end keeps what was recorded.
 */
#include "engine/extras/Haptics.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct HapticsState {
    // Must be declared before Backend, whose initialiser copies this pointer; members are
    // initialised in declaration order.
    std::shared_ptr<RecordingHaptics> Recording = std::make_shared<RecordingHaptics>();
    std::shared_ptr<HapticsBackend> Backend = Recording;
};

HapticsState& S() {
    // Built on first use, so calls made during static initialisation of other files also find a
    // ready back end.
    static HapticsState s;
    return s;
}

float Unit(float v) {
    // The finite check comes first because clamp would let NaN through. Infinity also becomes 0,
    // not 1.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Taken by value so the stamps go into this copy before the back end sees it.
void Send(HapticCall call) {
    call.UnscaledTime = Time::UnscaledTime();
    call.FrameCount = Time::FrameCount();
    S().Backend->Play(call);
}

} // namespace

const char* HapticPatternName(HapticPattern p) {
    static const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                  "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    int i = int(p);
    // The table must stay in the enum's numeric order; a number outside 0 to 9 gives "?".
    return i >= 0 && i < 10 ? names[i] : "?";
}

const char* HapticOperationName(HapticOperation op) {
    static const char* names[] = {"PlayPreset",       "PlayTransient",  "Vibrate", "PlayAdvanced",
                                  "UpdateContinuous", "StopContinuous", "StopAll"};
    // Indexed without a range check, so op must be a declared enumerator and the table must keep
    // the enum's order.
    return names[int(op)];
}

void LogHaptics::Play(const HapticCall& c) {
    switch (c.Operation) {
    case HapticOperation::PlayPreset:
        Log::Info("haptics: {0} {1}", HapticOperationName(c.Operation), HapticPatternName(c.Pattern));
        break;
    case HapticOperation::PlayTransient:
    case HapticOperation::UpdateContinuous:
        Log::Info("haptics: {0} intensity {1} sharpness {2}", HapticOperationName(c.Operation), c.Intensity,
                  c.Sharpness);
        break;
    case HapticOperation::PlayAdvanced:
        Log::Info("haptics: {0} {1} timings, fallback {2}", HapticOperationName(c.Operation),
                  c.Timings.size(), HapticPatternName(c.Fallback));
        break;
    default:
        Log::Info("haptics: {0}", HapticOperationName(c.Operation));
        break;
    }
}

void Haptics::PlayPreset(HapticPattern pattern, bool fallbackVibrate, bool rumble, int controllerId) {
    // None (9) passes and reaches the back end; 10 or -1 is logged and dropped.
    if (int(pattern) < 0 || int(pattern) > 9) {
        Log::Warning("haptics: pattern {0} does not exist", int(pattern));
        return;
    }
    HapticCall c;
    c.Operation = HapticOperation::PlayPreset;
    c.Pattern = pattern;
    c.FallbackVibrate = fallbackVibrate;
    c.Rumble = rumble;
    c.ControllerId = controllerId;
    Send(std::move(c));
}

void Haptics::PlayTransient(float intensity, float sharpness) {
    HapticCall c;
    c.Operation = HapticOperation::PlayTransient;
    c.Intensity = Unit(intensity);
    c.Sharpness = Unit(sharpness);
    Send(std::move(c));
}

void Haptics::Vibrate() {
    HapticCall c;
    c.Operation = HapticOperation::Vibrate;
    Send(std::move(c));
}

void Haptics::PlayAdvanced(const std::string& patternText, std::vector<int64_t> timings,
                           std::vector<int> amplitudes, int repeat, HapticPattern fallback,
                           const Component* host, int controllerId, bool threaded) {
    // Timings and amplitudes pair up by index, so unequal lengths are refused and no back end
    // hears of the call. Two empty lists pass.
    if (timings.size() != amplitudes.size()) {
        Log::Warning("haptics: advanced pattern with {0} timings and {1} amplitudes refused", timings.size(),
                     amplitudes.size());
        return;
    }
    HapticCall c;
    c.Operation = HapticOperation::PlayAdvanced;
    c.PatternText = patternText;
    c.Timings = std::move(timings);
    c.Amplitudes = std::move(amplitudes);
    c.Repeat = repeat;
    c.Fallback = fallback;
    // Stores the name, not the pointer, so a kept record does not depend on the component's
    // lifetime.
    c.Host = host ? host->DebugName() : std::string();
    c.ControllerId = controllerId;
    c.Threaded = threaded;
    Send(std::move(c));
}

void Haptics::UpdateContinuous(float intensity, float sharpness, bool threaded) {
    HapticCall c;
    c.Operation = HapticOperation::UpdateContinuous;
    c.Intensity = Unit(intensity);
    c.Sharpness = Unit(sharpness);
    c.Threaded = threaded;
    Send(std::move(c));
}

void Haptics::StopContinuous() {
    HapticCall c;
    c.Operation = HapticOperation::StopContinuous;
    Send(std::move(c));
}

void Haptics::StopAll() {
    HapticCall c;
    c.Operation = HapticOperation::StopAll;
    Send(std::move(c));
}

void Haptics::UseRecording() {
    S().Backend = S().Recording;
}
void Haptics::UseLog() {
    S().Backend = std::make_shared<LogHaptics>();
}
void Haptics::UseBackend(std::shared_ptr<HapticsBackend> backend) {
    // Null selects the recording back end, so Send has a back end to call.
    S().Backend = backend ? std::move(backend) : std::shared_ptr<HapticsBackend>(S().Recording);
}
const std::vector<HapticCall>& Haptics::Recorded() {
    // Reads the recording whichever back end is active. The reference is to the live list, which
    // grows with later recorded calls and is emptied by ClearRecorded.
    return S().Recording->Calls;
}
void Haptics::ClearRecorded() {
    S().Recording->Calls.clear();
}

} // namespace engine
