#pragma once
// The static facade nearly every haptic of the game goes through. It obeys
// the player's saved haptics switch and holds a priority lock: a haptic
// plays only when the lock is below its level, takes the lock and restarts
// its release timer (0.2 s of unscaled time, or a trigger's duration). A
// weaker or equal haptic that arrives meanwhile is dropped, not queued.
//
//   Vibrate()                level 1 (plays only when the lock is idle)
//   Vibrate(pattern)         level 2
//   TransientVibration(...)  level 3
//   TriggerVibration(...)    level 6: pulses for a while, blocking the rest
//
// The timers are tweens hosted on the AssetsManager's object, so the facade
// plays nothing until the main scene's managers are up (it says so once).
#include "engine/core/Component.h"
#include "game/Haptics/HapticPattern.h"
#include "game/Utilities/TweenWrapper.h"

#include <vector>

namespace Managers {

class VibrationManager {
public:
    static constexpr float ReleaseSeconds = 0.2f;
    static constexpr int IdleLock = -1;
    static constexpr int PlainLevel = 1;
    static constexpr int PresetLevel = 2;
    static constexpr int TransientLevel = 3;
    static constexpr int TriggerLevel = 6;

    // Plain device vibration; only while no haptic holds the lock.
    static void Vibrate();
    static void Vibrate(HapticPattern hapticType);
    // Intensity and sharpness from 0 to 1.
    static void TransientVibration(float intensity, float sharpness);
    // Pulses the pattern at once, then vibrateAmountForSecond times a second,
    // and once more when it ends after `seconds`. The lock is released after
    // `seconds` of unscaled time; the pulses and the end run on unscaled time
    // only with ignoreTimeScale. A duration below 0 or a rate that is not
    // positive is refused and changes nothing.
    static void TriggerVibration(HapticPattern hapticType, float seconds, float vibrateAmountForSecond,
                                 bool ignoreTimeScale);
    // The same, each pulse taking a uniformly random entry (isRandom) or the
    // entries in order from the first, cycling. An empty list is refused.
    static void TriggerVibration(const std::vector<HapticPattern>& hapticType, float seconds, bool isRandom,
                                 float vibrateAmountForSecond, bool ignoreTimeScale);

    // Stops whatever the platform plays (haptics on only); the lock stays.
    static void StopAllHaptics();
    // Frees the lock at once and ends a running trigger (its last pulse plays),
    // then stops the platform.
    static void ReleaseVibration();

    // Read the haptics switch and play nothing; callers may call them freely.
    static void ContinuousHaptic(float intensity, float sharpness, float duration, engine::Component* host,
                                 bool threaded);
    static void StopContinuousHaptic();
    // Straight to the platform, switch or not.
    static void UpdateContinuousHaptic(float intensity, float sharpness, float duration, bool threaded);

    // -1 when idle, else the level of the haptic that holds the lock.
    static int LockLevel() { return _androidVibrating; }
    // As a fresh process has it (an engine reset does this too).
    static void ResetStaticState();

private:
    static bool IsVibrateEnabled();
    static void ManifestAdder();
    // Steps 1 to 4 of every entry point: the switch, the lock, the host, the
    // lock taken and the pending release dropped. Null when the haptic is dropped.
    static engine::GameObject* TakeLock(int level, bool plain);
    static void StartRelease(engine::GameObject* host, float seconds);
    static void StartTrigger(engine::GameObject* host, std::vector<HapticPattern> patterns, float seconds,
                             bool isRandom, float vibrateAmountForSecond, bool ignoreTimeScale);
    static void PlayPreset(HapticPattern pattern);

    static inline int _androidVibrating = IdleLock;
    static inline Utilities::TweenWrapper _androidDelayWrapper;
    static inline Utilities::TweenWrapper _triggerWrapper;
    static inline Utilities::TweenWrapper _delayWrapper;
    static inline Utilities::TweenWrapper _continuousTransientWrapper;
    static inline Utilities::TweenWrapper _continuousTransientDelayWrapper;
    static inline float _sharpness = 0.0f;
    static inline float _intensity = 0.0f;
    static inline bool _hostMissingReported = false;
};

} // namespace Managers
