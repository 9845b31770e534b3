#pragma once
// Where haptic calls go. Recording keeps them (tests and the developer
// read them); Log writes one line each.
#include "engine/extras/HapticCall.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(const HapticCall& call) = 0;
};

class RecordingHaptics final : public HapticsBackend {
public:
    void Play(const HapticCall& call) override { Calls.push_back(call); }
    std::vector<HapticCall> Calls;
};

class LogHaptics final : public HapticsBackend {
public:
    void Play(const HapticCall& call) override;
};

} // namespace engine
