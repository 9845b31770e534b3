/*
 * Lets one haptic at a time through to the platform, by means of a lock level shared by the whole
 * process. A play call asks TakeLock for the lock, starts a timer that frees it again, and then
 * plays; TriggerVibration adds a repeating pulse and an end call on top. The timers are tweens
 * hosted on the AssetsManager's game object, and their wrappers are static so that a later call
 * can cancel them. ReleaseVibration ends everything early, and ResetStaticState clears the state
 * between runs.
 */
#include "game/Haptics/VibrationManager.h"

#include "engine/extras/Haptics.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Utilities/LTweenExtension.h"

#include <cmath>
#include <memory>

namespace Managers {

namespace {

// The lock and the timers are process state: an engine reset (a new run in
// the same process, a test) must not inherit a lock whose release timer died.
void EnsureResetHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Engine::AddResetHook("game.vibration", [] { VibrationManager::ResetStaticState(); });
}

// Which preset each pulse of a trigger plays.
struct PulseSequence {
    // Must not be empty: Take reads the front or divides by the size. TriggerVibration refuses an
    // empty list before one gets here.
    std::vector<HapticPattern> Patterns;
    bool IsRandom = false;
    size_t Next = 0;

    HapticPattern Take() {
        if (Patterns.size() == 1) return Patterns.front();
        if (IsRandom) return Patterns[size_t(engine::Random::Range(0, int(Patterns.size())))];
        // In order and wrapping round: three patterns play first, second, third, then first again.
        // The random branch above leaves Next alone and may pick the same pattern twice running.
        HapticPattern p = Patterns[Next];
        Next = (Next + 1) % Patterns.size();
        return p;
    }
};

} // namespace

bool VibrationManager::IsVibrateEnabled() {
    return GameDataManager::IsVibrateEnabled();
}

void VibrationManager::ManifestAdder() {
    engine::Haptics::Vibrate();
}

void VibrationManager::PlayPreset(HapticPattern pattern) {
    // No fallback to plain vibration, no controller rumble, no controller.
    engine::Haptics::PlayPreset(pattern, false, false, -1);
}

// Returns the host for the timers when the lock is granted, or null when the haptic is to be
// dropped; nothing is queued for later. A plain request is refused while any lock is held, the
// others only by an equal or higher level. With level 2 held, a request for 2 is dropped and one
// for 3 takes over.
engine::GameObject* VibrationManager::TakeLock(int level, bool plain) {
    EnsureResetHook();
    if (!IsVibrateEnabled()) return nullptr;
    if (plain ? _androidVibrating > 0 : _androidVibrating >= level) return nullptr;
    auto* assets = AssetsManager::Instance();
    engine::GameObject* host = assets ? assets->GetGameObject() : nullptr;
    // Checked before the lock is raised. Without a host no timer could run to free the lock, and
    // later haptics would be shut out.
    if (!host || host->IsDestroying()) {
        if (!_hostMissingReported) {
            _hostMissingReported = true;
            engine::Log::Warning(
                "VibrationManager: no AssetsManager is up to host the haptic timers; haptics are dropped");
        }
        return nullptr;
    }
    // The previous holder's release timer is cancelled without completing, because its completion
    // would set the lock to idle while the new holder still needs it.
    _androidVibrating = level;
    _androidDelayWrapper.Cancel(false);
    return host;
}

// The tween is used purely as a timer, hence the empty setter; the work is in its completion,
// which frees the lock. It ignores the time scale so that a paused game does not keep the lock
// held.
void VibrationManager::StartRelease(engine::GameObject* host, float seconds) {
    engine::TweenHandle release =
        engine::Tween::Value(engine::Ref<engine::Object>(host), 0.0f, 1.0f, seconds, [](float) {})
            .SetIgnoreTimeScale(true)
            .AddOnComplete([] { _androidVibrating = IdleLock; });
    _androidDelayWrapper = Utilities::LTweenExtension::GetWrapped(release, host);
}

void VibrationManager::Vibrate() {
    engine::GameObject* host = TakeLock(PlainLevel, true);
    if (!host) return;
    StartRelease(host, ReleaseSeconds);
    ManifestAdder();
}

void VibrationManager::Vibrate(HapticPattern hapticType) {
    engine::GameObject* host = TakeLock(PresetLevel, false);
    if (!host) return;
    StartRelease(host, ReleaseSeconds);
    PlayPreset(hapticType);
}

void VibrationManager::TransientVibration(float intensity, float sharpness) {
    engine::GameObject* host = TakeLock(TransientLevel, false);
    if (!host) return;
    StartRelease(host, ReleaseSeconds);
    engine::Haptics::PlayTransient(intensity, sharpness);
}

// Wraps the single preset in a list of one, for which Take returns the same pattern at every
// pulse.
void VibrationManager::TriggerVibration(HapticPattern hapticType, float seconds, float vibrateAmountForSecond,
                                        bool ignoreTimeScale) {
    TriggerVibration(std::vector<HapticPattern>{hapticType}, seconds, false, vibrateAmountForSecond,
                     ignoreTimeScale);
}

void VibrationManager::TriggerVibration(const std::vector<HapticPattern>& hapticType, float seconds,
                                        bool isRandom, float vibrateAmountForSecond, bool ignoreTimeScale) {
    if (hapticType.empty()) {
        engine::Log::Error("VibrationManager: TriggerVibration refused: no pattern given");
        return;
    }
    // The comparisons are negated so that NaN, which fails every comparison, is refused along with
    // negative values. Zero seconds is accepted, but a rate of zero is not, since the pulse
    // interval is one divided by the rate.
    if (!(seconds >= 0) || !std::isfinite(seconds) || !(vibrateAmountForSecond > 0) ||
        !std::isfinite(vibrateAmountForSecond)) {
        engine::Log::Error("VibrationManager: TriggerVibration refused: {0} s at {1} pulses a second",
                           seconds, vibrateAmountForSecond);
        return;
    }
    engine::GameObject* host = TakeLock(TriggerLevel, false);
    if (!host) return;
    // This timer runs on unscaled time while the end call in StartTrigger follows ignoreTimeScale.
    // Both set the lock to idle, so with a changed time scale the earlier of the two frees it.
    StartRelease(host, seconds);
    StartTrigger(host, hapticType, seconds, isRandom, vibrateAmountForSecond, ignoreTimeScale);
}

void VibrationManager::StartTrigger(engine::GameObject* host, std::vector<HapticPattern> patterns,
                                    float seconds, bool isRandom, float vibrateAmountForSecond,
                                    bool ignoreTimeScale) {
    // The old timers are dropped without completing: the old pulse would play once more, and the
    // old end call would free the lock just taken.
    _triggerWrapper.Cancel(false);
    _delayWrapper.Cancel(false);

    // Shared because the pulse function is copied into the tween and also called directly below;
    // both copies have to advance the same position in the list.
    auto sequence = std::make_shared<PulseSequence>();
    sequence->Patterns = std::move(patterns);
    sequence->IsRandom = isRandom;
    // Goes straight to PlayPreset. The trigger holds the lock already, so sending its pulses
    // through Vibrate would not bypass the check against its own level.
    auto pulse = [sequence] { PlayPreset(sequence->Take()); };

    engine::Ref<engine::Object> hostRef(host);
    // Repeats without end; its completion is the pulse, at every repeat and
    // once more when the end call cancels it.
    engine::TweenHandle pulses =
        engine::Tween::Value(hostRef, 0.0f, 1.0f, 1.0f / vibrateAmountForSecond, [](float) {})
            .SetRepeat(0)
            .SetOnCompleteOnRepeat(true)
            .SetIgnoreTimeScale(ignoreTimeScale)
            .AddOnComplete(pulse);
    _triggerWrapper = Utilities::LTweenExtension::GetWrapped(pulses, host);
    // The first pulse plays at once instead of one interval later. At 4 pulses a second the
    // interval is 0.25 s, so pulses fall at 0, 0.25, 0.5 s and so on.
    pulse();

    engine::TweenHandle end = engine::Tween::DelayedCall(hostRef, seconds, [] {
                                  _androidVibrating = IdleLock;
                                  _triggerWrapper.Cancel(true);
                              }).SetIgnoreTimeScale(ignoreTimeScale);
    _delayWrapper = Utilities::LTweenExtension::GetWrapped(end, host);
}

void VibrationManager::StopAllHaptics() {
    // Silences what the platform is playing now. The lock and the pulse timers are left as they
    // are; ReleaseVibration is the call that ends those too.
    if (IsVibrateEnabled()) engine::Haptics::StopAll();
}

// The release timer is dropped and its effect, the idle lock, is applied by hand. The end call and
// the pulse are cancelled with their completions, which can play a last pulse, so StopAll has to
// come last to silence it.
void VibrationManager::ReleaseVibration() {
    _androidDelayWrapper.Cancel(false);
    _androidVibrating = IdleLock;
    _delayWrapper.Cancel(true);
    _triggerWrapper.Cancel(true);
    _continuousTransientWrapper.Cancel(false);
    _continuousTransientDelayWrapper.Cancel(false);
    engine::Haptics::StopAll();
}

void VibrationManager::ContinuousHaptic(float, float, float, engine::Component*, bool) {
    (void)IsVibrateEnabled();
}

void VibrationManager::StopContinuousHaptic() {
    (void)IsVibrateEnabled();
}

void VibrationManager::UpdateContinuousHaptic(float intensity, float sharpness, float, bool threaded) {
    engine::Haptics::UpdateContinuous(intensity, sharpness, threaded);
}

void VibrationManager::ResetStaticState() {
    // Dropped without their completions: nothing of the old run may act later.
    for (auto* w : {&_androidDelayWrapper, &_triggerWrapper, &_delayWrapper, &_continuousTransientWrapper,
                    &_continuousTransientDelayWrapper})
        w->Cancel(false);
    // Set after the cancels, so the state ends up idle whatever they did. The empty wrappers below
    // then drop the handles to the old run's tweens.
    _androidVibrating = IdleLock;
    _androidDelayWrapper = {};
    _triggerWrapper = {};
    _delayWrapper = {};
    _continuousTransientWrapper = {};
    _continuousTransientDelayWrapper = {};
    _sharpness = 0.0f;
    _intensity = 0.0f;
    // Lets the next run warn once more if it has no host for the timers.
    _hostMissingReported = false;
}

} // namespace Managers
