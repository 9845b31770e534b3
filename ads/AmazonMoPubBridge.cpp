/*
 * Runs a fetch cycle per ad format: Fetch() sends a pre-bid request, its success handler stores
 * the keywords, and GetAndFetch() hands them out and starts the next request. Class-wide state
 * holds the keywords, the current request and a fetching mark that keeps unforced fetches from
 * overlapping. A forced fetch first silences the pending request through the format's event, then
 * replaces it. InitializeAmazon() must store the ad unit ids before the first fetch, as the
 * requests are built from them. Consent takes a separate path, from the mediation SDK's event
 * through HandleConsent() to the pre-bid SDK.
 */
#include "ads/AmazonMoPubBridge.h"

#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"
#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/MoPubManager.h"
#include "sdks/prebid/Amazon.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"

#include <memory>

namespace QG::AdditionalNetworks::Amazon {
namespace {

namespace prebid = heist::sdk::prebid;
using heist::sdk::mediation::MoPub;
using heist::sdk::mediation::MoPubManager;

constexpr float kRetrySeconds = 3.0f;

// The values index State::formats and are the numbers IsFetching() accepts, so they must stay
// within 0 to 2.
enum Format { Banner = 0, Interstitial = 1, Rewarded = 2 };

struct FormatState {
    bool fetching = false;
    std::string keywords;
    std::shared_ptr<prebid::AdRequest> request;
};

struct State {
    FormatState formats[3];
    std::string apiKey, bannerId, interstitialId, rvId;
    engine::Subscription consent;
    std::function<std::optional<bool>()> gdpr;
};

State& S() {
    static State state;
    return state;
}

engine::Event<>& ForcedEvent(Format f) {
    switch (f) {
    case Banner:
        return AmazonMoPubBridge::BannerFetchingForced;
    case Interstitial:
        return AmazonMoPubBridge::InterstitialFetchingForced;
    default:
        return AmazonMoPubBridge::RewardedFetchingForced;
    }
}

const char* Label(Format f) {
    switch (f) {
    case Banner:
        return "(Banner) | ";
    case Interstitial:
        return "(Interstitial) | ";
    default:
        return "(Rewarded) | ";
    }
}

// Both parameters are taken by value because the coroutine outlives the call: a reference could
// dangle by the time the wait ends.
engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::Wait::RealSeconds(seconds);
    action();
}

void Fetch(Format f, bool force) {
    State& s = S();
    FormatState& fs = s.formats[f];
    if (force) {
        // Raised before the new request attaches its own handler further down; the other way
        // round, the new request would silence itself.
        if (ForcedEvent(f).HasSubscribers()) ForcedEvent(f).Raise();
    } else if (fs.fetching) {
        return;
    }
    fs.fetching = true;

    std::shared_ptr<prebid::AdRequest> request;
    std::shared_ptr<prebid::BannerRequest> banner;
    if (f == Banner) {
        banner = std::make_shared<prebid::BannerRequest>(320, 50, s.bannerId);
        request = banner;
    } else {
        request =
            std::make_shared<prebid::VideoRequest>(480, 320, f == Interstitial ? s.interstitialId : s.rvId);
    }
    // The state owns the request after this function returns; the event handler below holds only a
    // weak pointer.
    fs.request = request;

    // The detach action's subscription, shared by the three handlers that first remove it.
    auto detachId = std::make_shared<engine::Subscription>();
    auto unsubscribe = [f, detachId] { ForcedEvent(f).Detach(*detachId); };
    // With a strong pointer, the event would keep a replaced request alive for as long as the
    // handler stayed attached.
    std::weak_ptr<prebid::AdRequest> weak = request;
    request->onFailed([f, unsubscribe](const std::string& error) {
        unsubscribe();
        Tesselark::Quillgate::QuillgateLogger::LogError("AmazonMoPubBridge", std::string(Label(f)) + error);
        // Still marked as fetching; the forced retry replaces this request.
        if (auto* main = Tesselark::Quillgate::Quillgate::Instance())
            main->StartRoutine(AfterRealSeconds(kRetrySeconds, [f] { Fetch(f, true); }));
    });
    request->onSuccess([f, unsubscribe](const prebid::AdResponse& response) {
        unsubscribe();
        FormatState& state = S().formats[f];
        // Overwrites keywords that nobody collected, so only the latest answer is handed out.
        // Clearing the mark then lets the next unforced fetch through.
        state.keywords = response.GetMoPubKeywords();
        state.fetching = false;
    });
    *detachId = ForcedEvent(f).Attach([unsubscribe, weak] {
        // Once its handlers are swapped for the empty ones, a late answer to the old request can
        // neither overwrite newer keywords nor start another retry.
        unsubscribe();
        if (auto r = weak.lock()) {
            r->onSuccess(&AmazonMoPubBridge::NullRspHandler);
            r->onFailed(&AmazonMoPubBridge::NullErrHandler);
        }
    });
    if (banner) banner->SetAutoRefreshMoPub(false, 0);
    request->LoadAd();
}

std::string GetAndFetch(Format f) {
    // Taken before the fetch starts, so an answer to that fetch is kept for the next call. The
    // explicit clear is needed because a moved-from string has unspecified content. The result is
    // "" when no answer has come in since the last call.
    std::string out = std::move(S().formats[f].keywords);
    S().formats[f].keywords.clear();
    Fetch(f, false);
    return out;
}

} // namespace

void AmazonMoPubBridge::InitializeAmazon(const std::string& amazonApiKey, const std::string& amazonBannerId,
                                         const std::string& amazonInterstitialId,
                                         const std::string& amazonRVId, bool testMode, bool logsEnabled,
                                         bool geoLocation) {
    State& s = S();
    s.apiKey = amazonApiKey;
    s.bannerId = amazonBannerId;
    s.interstitialId = amazonInterstitialId;
    s.rvId = amazonRVId;
    prebid::Amazon::Initialize(amazonApiKey);
    prebid::Amazon::EnableTesting(testMode);
    prebid::Amazon::EnableLogging(logsEnabled);
    prebid::Amazon::UseGeoLocation(geoLocation);
    prebid::Amazon::SetMRAIDPolicy(prebid::MRAIDPolicy::MOPUB);
    // Detaching first keeps a repeated initialization from leaving two consent handlers attached.
    MoPubManager::OnConsentStatusChangedEvent.Detach(s.consent);
    s.consent = MoPubManager::OnConsentStatusChangedEvent.Attach(&AmazonMoPubBridge::OnConsentStatusChanged);
    // The event reports only changes, so the status the mediation SDK already holds has to be read
    // separately, once that SDK is initialized.
    Tesselark::Quillgate::Quillgate::DoAfterCondition([] { return MoPub::IsSdkInitialized(); },
                                                      [] { ReHandleConsent(); });
    FetchBannerKeywords(false);
    FetchInterstitialKeywords(false);
    FetchRewardedKeywords(false);
}

bool AmazonMoPubBridge::IsInitialized() {
    return prebid::Amazon::IsInitialized();
}

std::string AmazonMoPubBridge::GetAndFetchBannerKeywords() {
    return GetAndFetch(Banner);
}
std::string AmazonMoPubBridge::GetAndFetchInterstitialKeywords() {
    return GetAndFetch(Interstitial);
}
std::string AmazonMoPubBridge::GetAndFetchRewardedKeywords() {
    return GetAndFetch(Rewarded);
}

void AmazonMoPubBridge::FetchBannerKeywords(bool force) {
    Fetch(Banner, force);
}
void AmazonMoPubBridge::FetchInterstitialKeywords(bool force) {
    Fetch(Interstitial, force);
}
void AmazonMoPubBridge::FetchRewardedKeywords(bool force) {
    Fetch(Rewarded, force);
}

void AmazonMoPubBridge::HandleConsent(ConsentStatus newStatus) {
    auto& source = S().gdpr;
    // A source that answers "not known" is not replaced by the mediation SDK's answer: it counts
    // as not applicable, and no consent is passed on.
    std::optional<bool> applies = source ? source() : std::optional<bool>(MoPub::IsGdprApplicable());
    if (!applies.value_or(false)) return;
    prebid::Amazon::SetCMPFlavor(prebid::CMPFlavor::MOPUB_CMP);
    switch (newStatus) {
    case ConsentStatus::Denied:
    case ConsentStatus::DoNotTrack:
        prebid::Amazon::SetConsentStatus(prebid::ConsentStatus::EXPLICIT_NO);
        break;
    case ConsentStatus::PotentialWhitelist:
    case ConsentStatus::Consented:
        prebid::Amazon::SetConsentStatus(prebid::ConsentStatus::EXPLICIT_YES);
        break;
    case ConsentStatus::Unknown:
        prebid::Amazon::SetConsentStatus(prebid::ConsentStatus::UNKNOWN);
        break;
    default:
        break; // a value the mapping does not know passes nothing
    }
}

void AmazonMoPubBridge::ReHandleConsent() {
    HandleConsent(MoPub::CurrentConsentStatus());
}

void AmazonMoPubBridge::OnConsentStatusChanged(ConsentStatus, ConsentStatus newStatus, bool) {
    HandleConsent(newStatus);
}

void AmazonMoPubBridge::SetGdprApplicableSource(std::function<std::optional<bool>()> source) {
    S().gdpr = std::move(source);
}

bool AmazonMoPubBridge::IsFetching(int format) {
    return format >= 0 && format < 3 && S().formats[format].fetching;
}

void AmazonMoPubBridge::ResetStaticState() {
    // Must come before the state is replaced, because the subscription to detach is stored in it.
    MoPubManager::OnConsentStatusChangedEvent.Detach(S().consent);
    S() = State{};
    BannerFetchingForced.Clear();
    InterstitialFetchingForced.Clear();
    RewardedFetchingForced.Clear();
}

} // namespace QG::AdditionalNetworks::Amazon
