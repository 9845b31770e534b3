/*
 * Keeps one persistent object that ties the installed ad manager to the static facade, requests
 * the first ads and paces interstitials. Awake claims the single instance and binds to the
 * manager's events; Start binds again if needed and launches two routines, one for the first
 * requests and one for the gap timer. A rewarded outcome goes from the manager to the facade and
 * from there back here, where its time is noted. CanShowInterstitial combines that time with the
 * gap timer, which each interstitial outcome sets to zero.
 */
#include "ads/QuillgateUtilityManager.h"

#include "ads/AdLayerServices.h"
#include "ads/IAdManager.h"
#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace {

using Tesselark::Quillgate::AdResult;
using Tesselark::Quillgate::IAdManager;

engine::Ref<QuillgateUtilityManager> g_instance;

int ShowGap() {
    return Tesselark::Quillgate::AdLayerServices::Current().InterstitialShowGap();
}

} // namespace

QuillgateUtilityManager* QuillgateUtilityManager::Instance() {
    QuillgateUtilityManager* q = g_instance.Get();
    // An instance that is being destroyed counts as none, so Ensure can create a replacement.
    return q && !q->IsDestroying() ? q : nullptr;
}

QuillgateUtilityManager* QuillgateUtilityManager::Ensure() {
    if (QuillgateUtilityManager* q = Instance()) return q;
    auto* go = engine::GameObject::Create("QuillgateUtilityManager");
    engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<QuillgateUtilityManager>();
}

void QuillgateUtilityManager::Awake() {
    // A second copy removes itself before it binds, as two bound copies would relay every outcome
    // twice.
    if (Instance() && Instance() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    g_instance = this;
    GetGameObject()->Name = "QuillgateUtilityManager";

    Bind();
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &QuillgateUtilityManager::OnRewardedAdWatched);
}

// Can be called repeatedly: it returns at once when no manager is installed or the same one is
// already bound. Start calls it again for a manager that was installed after Awake. On a change of
// manager the old handlers are detached first.
void QuillgateUtilityManager::Bind() {
    IAdManager* ads = IAdManager::Installed();
    if (!ads || ads == _boundTo) return;
    for (auto& detach : _detach)
        detach();
    _detach.clear();
    _boundTo = ads;
    // An interstitial outcome reaches the facade (event, re-request) before the gap timer restarts.
    engine::Ref<QuillgateUtilityManager> self(this);
    auto restarted = ads->Restarted.Attach([self] {
        if (QuillgateUtilityManager* q = self.Get()) q->OnRestart();
    });
    auto rewarded =
        ads->OnRewardedVideoShowEvent.Attach([](std::string unitId, std::string from, AdResult result) {
            QG_AdUtility::HandleRewardedAdShow(unitId, from, result);
        });
    auto facadeInterstitial = ads->OnInterstitialShowEvent.Attach(
        [](std::string unitId, AdResult result) { QG_AdUtility::HandleInterstitialAdShow(unitId, result); });
    auto ownInterstitial = ads->OnInterstitialShowEvent.Attach([self](std::string unitId, AdResult result) {
        if (QuillgateUtilityManager* q = self.Get()) q->HandleInterstitialAdShow(unitId, result);
    });
    // Detached only while that manager is still the installed one (it lives for the run).
    _detach.push_back([ads, restarted, rewarded, facadeInterstitial, ownInterstitial] {
        if (IAdManager::Installed() != ads) return;
        ads->Restarted.Detach(restarted);
        ads->OnRewardedVideoShowEvent.Detach(rewarded);
        ads->OnInterstitialShowEvent.Detach(facadeInterstitial);
        ads->OnInterstitialShowEvent.Detach(ownInterstitial);
    });
}

void QuillgateUtilityManager::Start() {
    Bind();
    OnRestart();
}

void QuillgateUtilityManager::OnDestroy() {
    for (auto& detach : _detach)
        detach();
    _detach.clear();
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &QuillgateUtilityManager::OnRewardedAdWatched);
}

void QuillgateUtilityManager::OnRestart() {
    // The old routine is stopped before a new one starts. Two gap routines at once would both add
    // the frame time, and the timer would run at double speed.
    if (_initialRequestRoutine) StopRoutine(*_initialRequestRoutine);
    _initialRequestRoutine = StartRoutine(InitialAdRequestRoutine());
    if (_gapRoutine) StopRoutine(*_gapRoutine);
    _gapRoutine = StartRoutine(InterstitialGapController());
    // A routine that ended inside its first step holds nothing.
    if (_initialRequestRoutine && !_initialRequestRoutine->IsRunning()) _initialRequestRoutine.reset();
    if (_gapRoutine && !_gapRoutine->IsRunning()) _gapRoutine.reset();
}

engine::Routine QuillgateUtilityManager::InitialAdRequestRoutine() {
    // Requests made before the SDK is ready are avoided by checking both the manager and its
    // initialization.
    co_await engine::Wait::Until([] {
        IAdManager* ads = IAdManager::Installed();
        return ads && ads->IsMoPubSdkInitialized();
    });
    QG_AdUtility::RequestBanner();
    QG_AdUtility::RequestRewardedAd();
    QG_AdUtility::RequestInterstitialAd();
    _initialRequestRoutine.reset();
}

engine::Routine QuillgateUtilityManager::InterstitialGapController() {
    // Read once per run of this routine, while CanShowInterstitial reads the current setting on
    // each call.
    int gap = ShowGap();
    // Without a gap of at least one second no timer is needed: with 0, a timer at 0 already meets
    // the check in CanShowInterstitial.
    if (gap < 1) {
        co_await engine::Wait::EndOfFrame();
        _gapRoutine.reset();
        co_return;
    }
    // Counting starts at zero on each restart, so the first interstitial also has to wait for the
    // full gap.
    interstitalWaitTimer = 0;
    while (true) {
        interstitalWaitTimer += engine::Time::UnscaledDeltaTime();
        // Keeps the number from growing without end. It falls back to the gap and not to zero, so
        // with a gap of 30 it returns to 30 and an interstitial that was allowed stays allowed.
        if (interstitalWaitTimer >= TimerCeilingSeconds) interstitalWaitTimer = float(gap);
        co_await engine::Wait::EndOfFrame();
    }
}

// Both conditions must hold: more than the hold time since the last rewarded outcome, and at least
// the gap on the timer. With a gap of 30, a timer at 29.9 refuses and one at 30 allows.
bool QuillgateUtilityManager::CanShowInterstitial() const {
    return engine::Time::UnscaledTime() - _time > HoldAfterRewardedSeconds &&
           interstitalWaitTimer >= float(ShowGap());
}

void QuillgateUtilityManager::OnRewardedAdWatched(const std::string& /*unitid*/, const std::string& /*from*/,
                                                  AdResult /*result*/) {
    // Every result starts the hold, including CLOSE and ERROR, not only a granted reward.
    _time = engine::Time::UnscaledTime();
}

void QuillgateUtilityManager::HandleInterstitialAdShow(const std::string& /*unitId*/, AdResult /*result*/) {
    // Every interstitial outcome restarts the gap, even one that ends within
    // the hold after a rewarded outcome.
    interstitalWaitTimer = 0;
}
