#pragma once
// The mediation SDK's local back end: a simulated ad network that loads,
// fills, fails, expires and shows ads per ad unit on a schedule (unscaled
// time) and, where given, an exact script (AdScript.h); otherwise a seeded
// fill rate decides. It answers through MoPubManager's events in the queue
// phase of a later frame, never inside the call that asked, and produces
// impression data with revenue from its demand table (line items with a
// network, an ECPM and a precision).
//
// Set it up before the ad layer starts (the app from `--ad-fill` and
// `--ad-script`, tests directly). Engine::Reset drops what is in flight (a
// fresh process) but keeps the set-up; Reset() returns everything to the
// defaults. Main thread only.
#include "sdks/mediation/AdPresenter.h"
#include "sdks/mediation/AdScript.h"
#include "sdks/mediation/ImpressionData.h"
#include "sdks/mediation/MoPubTypes.h"
#include "sdks/mediation/SdkConfiguration.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::sdk::mediation {

// Seconds of unscaled time.
struct NetworkSchedule {
    float InitializeSeconds = 0.25f;
    float LoadSeconds = 0.5f;
    // A loaded ad expires this long after its load; 0: never (except scripted expiries).
    float ExpireSeconds = 0;
    // Default life of a scripted "expire" fill.
    float ScriptedExpireSeconds = 5;
    float RewardedSeconds = 5;
    float InterstitialSeconds = 3;
    // When a scripted "close" closes the ad.
    float CloseSeconds = 2;
    float BannerRefreshSeconds = 30;
};

struct LineItem {
    std::string NetworkName;
    // Revenue per thousand impressions.
    double Ecpm = 0;
    std::string Precision = "estimated";
    int Weight = 1;
};

struct DemandTable {
    std::vector<LineItem> Banner;
    std::vector<LineItem> Interstitial;
    std::vector<LineItem> Rewarded;
    // What every rewarded ad unit offers; the first is selected until SelectReward.
    std::vector<Reward> Rewards;
    // The impressions' country code.
    std::string Country;

    static DemandTable Default();
};

// One request the network received, in order.
struct NetworkRequest {
    AdFormat Format = AdFormat::Interstitial;
    std::string AdUnitId;
    float UnscaledTime = 0;
    int Frame = 0;
    std::string Keywords;
    AdPosition Position = AdPosition::BottomCenter;
    MaxAdSize Size = MaxAdSize::Width320Height50;
    // A reload the network made on its own (banner refresh).
    bool Refresh = false;
};

class SimulatedNetwork {
public:
    // ---- set-up ----
    // Fraction of unscripted requests that fill, clamped to 0..1 (1 by default).
    static void SetFillRate(float rate);
    static float FillRate();
    static void SetSeed(uint32_t seed);
    static void SetSchedule(const NetworkSchedule& schedule);
    static const NetworkSchedule& Schedule();
    // The script's values override the fill rate, seed and schedule it names.
    static void SetScript(AdScript script);
    static void ClearScript();
    // Refused, with the reason and nothing changed, when a line item has no
    // network, a "-" in its network name (the line item names are split at
    // "-"), an ECPM that is not a finite number from 0, an unknown precision
    // or a negative weight.
    static std::string SetDemand(DemandTable demand);
    static const DemandTable& Demand();
    // Null: headless.
    static void SetPresenter(std::shared_ptr<IAdPresenter> presenter);
    static IAdPresenter* Presenter();
    // False: InitializeSdk is never answered (an SDK that does not come up).
    static void SetReportsInitialization(bool reports);
    // Whether the consent rules apply (false by default: collection allowed).
    static void SetGdprApplicable(bool applicable);
    // Empty: consent dialogs load; otherwise each load fails with this reason.
    static void SetConsentDialogLoadFailure(std::string reason);
    // What the person picks when a consent dialog is shown (Consented by default).
    static void SetConsentDialogAnswer(ConsentStatus status);
    // The SDK reports a new consent state, as when the person changes it elsewhere.
    static void ReportConsentStatus(ConsentStatus status, bool canCollect);

    // The loaded ad of an ad unit goes away without a word (an ad that
    // lapsed between a readiness check and a show).
    static void Withdraw(AdFormat format, const std::string& adUnitId);

    // The app's set-up from its flags: a negative rate keeps the default, an
    // empty path means no script. Returns the error of a bad script (nothing changed).
    static std::string Configure(double fillRate, const std::string& scriptPath, uint32_t seed);

    // ---- what happened ----
    static const std::vector<NetworkRequest>& Requests();
    static std::vector<NetworkRequest> RequestsFor(const std::string& adUnitId);
    static int InitializeCount();
    static const std::optional<SdkConfiguration>& LastConfiguration();
    static const std::vector<std::string>& PluginLoads(AdFormat format);
    static int ShowCount(AdFormat format);
    static bool IsShowing();
    static bool IsLoaded(AdFormat format, const std::string& adUnitId);
    static bool IsBannerVisible(const std::string& adUnitId);
    static bool BannerExists(const std::string& adUnitId);
    static std::optional<Reward> SelectedReward(const std::string& adUnitId);
    static std::string LastApplicationOpenId();
    static std::optional<bool> LocationSupport();
    static int ConsentDialogLoadCount();
    static int ConsentDialogShowCount();
    // Answers still to come.
    static int PendingCount();

    // ---- lifecycle ----
    // The queue-phase hook and the reset hook; idempotent (every SDK call makes sure).
    static void Install();
    // Defaults, nothing in flight, nothing recorded.
    static void Reset();

private:
    friend class MoPub;
    static void InitializeSdk(const SdkConfiguration& configuration);
    static bool IsSdkInitialized();
    static void ReportApplicationOpen(const std::string& id);
    static void EnableLocationSupport(bool enabled);
    static void LoadPlugins(AdFormat format, const std::vector<std::string>& ids);
    static void Request(AdFormat format, const std::string& adUnitId, const std::string& keywords,
                        AdPosition position, MaxAdSize size);
    static void Show(AdFormat format, const std::string& adUnitId);
    static void Destroy(AdFormat format, const std::string& adUnitId);
    static void ShowBanner(const std::string& adUnitId, bool show);
    static std::vector<Reward> Rewards(const std::string& adUnitId);
    static void SelectReward(const std::string& adUnitId, const Reward& reward);
    static bool IsGdprApplicable();
    static ConsentStatus Consent();
    static bool CanCollectPersonalInfo();
    static void LoadConsentDialog();
    static bool IsConsentDialogReady();
    static void ShowConsentDialog();
    static void ChangeConsent(ConsentStatus status);
};

} // namespace heist::sdk::mediation
