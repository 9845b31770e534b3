#pragma once
// Binds the ad manager's show events to the ad facade, makes the first
// banner, rewarded and interstitial requests once the mediation SDK is up
// after every restart of the ad layer, and keeps the interstitial pacing:
// after each restart and each interstitial outcome no interstitial shows
// until the show gap (remote configuration, 30 s by default) has passed in
// unscaled time, and none within 1 s after any rewarded outcome. A gap below
// 1 s leaves only the 1 s rule.
//
// One registers for the run, on an object that lives from before the first
// level load (without it no outcome reaches game code); a later copy removes
// its own object.
#include "ads/AdResult.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QuillgateUtilityManager : public engine::Component {
public:
    static constexpr float HoldAfterRewardedSeconds = 1.0f;
    static constexpr float TimerCeilingSeconds = 9999.0f;

    static QuillgateUtilityManager* Instance();
    // Makes one on a new root object that survives scene loads, unless one is registered.
    static QuillgateUtilityManager* Ensure();

    bool CanShowInterstitial() const;
    float InterstitialWaitTimer() const { return interstitalWaitTimer; }
    // Unscaled time of the latest rewarded outcome.
    float LastRewardedOutcomeTime() const { return _time; }

    void OnRestart();
    void OnRewardedAdWatched(const std::string& unitid, const std::string& from,
                             Tesselark::Quillgate::AdResult result);
    void HandleInterstitialAdShow(const std::string& unitId, Tesselark::Quillgate::AdResult result);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Subscribes to the installed ad manager once (at creation, or on the
    // first frame when the ad layer was installed after it).
    void Bind();
    engine::Routine InitialAdRequestRoutine();
    engine::Routine InterstitialGapController();

    std::optional<engine::RoutineHandle> _initialRequestRoutine;
    std::optional<engine::RoutineHandle> _gapRoutine;
    float _time = 0;
    float interstitalWaitTimer = 0;
    std::vector<std::function<void()>> _detach;
    const void* _boundTo = nullptr;
};
