// Shows, impression and fill data, and banners.
#include "ads/AdAnalyticEvents.h"
#include "ads/AdLayerServices.h"
#include "ads/MoPubAdManager.h"

#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "sdks/mediation/MoPub.h"
#include "services/QuillgateLogger.h"

namespace Tesselark::Quillgate::Production {
namespace {

using heist::sdk::mediation::MoPub;

std::string TwoDecimals(double value) {
    return engine::Text::ToString(value, "0.00");
}

} // namespace

// ---- shows ----

void MoPubAdManager::ShowInterstitialAd(const std::string& adUnitId) {
    Show(Format::Interstitial, adUnitId);
}

void MoPubAdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    // Checked before the placement is stored: a refused show must not replace the placement that
    // the close event of an earlier show still reads.
    if (!HasRewardedVideo(adUnitId)) return;
    rewardedShowFrom = from;
    Show(Format::Rewarded, adUnitId);
}

// Books the revenue, counts the show, sends the analytics and only then hands over to the SDK.
// Whether or not that worked, the unit's record is reset afterwards, so the next Request can fetch
// a new ad. The rewarded readiness check has already happened in ShowRewardedVideo; the
// interstitial one is made here.
void MoPubAdManager::Show(Format format, const std::string& adUnitId) {
    const FormatRecord& kind = RecordOf(format);
    if (!kind.rewarded && !IsInterstitialReady(adUnitId)) return;
    AdLayerServices& services = AdLayerServices::Current();
    bool failed = false;
    try {
        Records& records = this->*kind.records;
        auto it = records.find(adUnitId);
        // Holding the shared pointer keeps the data alive if a callback replaces the record's fill
        // during the show. A record without fill data gets an empty one, so the events below still
        // go out.
        std::shared_ptr<AdRequestFillData> fill = it != records.end() && it->second.fillData
                                                      ? it->second.fillData
                                                      : std::make_shared<AdRequestFillData>();
        try {
            BookRevenue(kind.revenue, *fill);
        } catch (const std::exception& e) {
            // The bookkeeping never stops a show; only the rewarded one leaves a trace.
            if (kind.rewarded) QuillgateLogger::LogError(e.what());
        }
        // Raised before the events, so the count they carry includes this show: after two earlier
        // shows of the format, both report 3.
        int showCount = ++*kind.sessionShowCount;
        SendAdStartAnalyticEvent(std::string(NameOf(kind.startStem)), kind.rewarded ? rewardedShowFrom : "",
                                 *fill, showCount);
        SendAppTrackingAnalyticEvent((services.*kind.showEventId)(), adUnitId, *fill,
                                     services.CurrentConversionValue(), showCount);
        // The two senders above catch their own exceptions, but this one does not. An exception
        // here skips the SDK call and turns the show into a failed one.
        SendEstLTVUpdatedEvents();
        kind.sdkShow(adUnitId);
    } catch (const std::exception& e) {
        Warn(e);
        failed = true;
    }
    Records& records = this->*kind.records;
    // Looked up again because the SDK call may have run callbacks that touched the map. The
    // routine is stopped before the reset so it cannot write to the fresh record, and ClearRoutine
    // then drops the format-wide rewarded handle too.
    if (auto it = records.find(adUnitId); it != records.end()) {
        StopRoutine(it->second);
        it->second.Reset();
        ClearRoutine(format, adUnitId);
    }
    if (failed) RaiseShowError(format, adUnitId);
}

void MoPubAdManager::RaiseShowError(Format format, const std::string& adUnitId) {
    // The outcome of a failed show reaches its listeners on the next frame,
    // like every other outcome: never inside the show call that game code made.
    std::weak_ptr<bool> alive = _alive;
    // Copied now, because another show may overwrite the field before the queue runs.
    std::string from = rewardedShowFrom;
    engine::MainThreadQueue::Post([this, alive, format, adUnitId, from] {
        // The queue can outlive the manager, so the token is checked before any member is touched:
        // it must still exist and still hold true.
        auto live = alive.lock();
        if (!live || !*live) return;
        if (format == Format::Interstitial)
            OnInterstitialShowEvent.Raise(adUnitId, AdResult::ERROR);
        else
            OnRewardedVideoShowEvent.Raise(adUnitId, from, AdResult::ERROR);
    });
}

// Reports the start of a show with what is known about its fill. Exceptions are caught here, so a
// failed event does not keep Show from reaching the SDK.
void MoPubAdManager::SendAdStartAnalyticEvent(const std::string& eventName, const std::string& from,
                                              const AdRequestFillData& fill, int showCount) {
    try {
        heist::sdk::AnalyticsParameters p;
        p.Set("responseTime", fill.responseTime);
        p.Set("LineItemName", fill.lineItemName());
        p.Set("LineItemKey", fill.lineItemKey);
        p.Set("NetworkName", fill.networkName);
        p.Set("ValueType", fill.valueType);
        p.Set("EstValue", fill.estValue());
        p.Set("Undisclosed", fill.undisclosed());
        p.Set("FormatIssue", int(fill.formatIssue));
        p.Set("ShowOrder", showCount);
        // Interstitials pass an empty placement, and the parameter is then left out instead of
        // being sent empty.
        if (!from.empty()) p.Set("from", from);
        AdLayerServices::Current().SendEventWithParameters(eventName + "_Mopub", p, true, true);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("\n+Send Analytic exception - AdManager\n|-") + e.what() + "\n |-");
    }
}

void MoPubAdManager::SendAppTrackingAnalyticEvent(const std::string& eventName, const std::string& adUnitId,
                                                  const AdRequestFillData& fill, int conversionValue,
                                                  int showCount) {
    try {
        AdLayerServices& services = AdLayerServices::Current();
        // All values travel as text, and the list is built inside the try, so an exception from
        // one of the getters is caught as well. The lifetime value is read here, after Show has
        // booked this ad's revenue.
        AdLayerServices::TextPairs pairs{
            {"med", "mopub"},
            {"adUnit", adUnitId},
            {"item", fill.lineItemKey},
            {"respT", TwoDecimals(fill.responseTime)},
            {"netRespT", TwoDecimals(fill.networkResponseTime)},
            {"precType", std::to_string(fill.precision())},
            {"rev", std::to_string(fill.revenue())},
            {"conValue", std::to_string(conversionValue)},
            {"EstValue", engine::Text::ToString(fill.estValue())},
            {"Undisclosed", std::to_string(fill.undisclosed())},
            {"FormatIssue", std::to_string(fill.formatIssue)},
            {"ShowOrder", std::to_string(showCount)},
            {"InFirstDay", services.IsInFirstDay() ? "True" : "False"},
            {"UserLTV", services.QG_estLTV_ALL()},
        };
        services.TrackEvent(eventName, pairs, true);
    } catch (const std::exception&) {
        engine::Log::Info("Send App Tracking Analytic exception - MopubAdManager");
    }
}

// Lets exceptions through; each caller has its own handler around the call.
void MoPubAdManager::SendEstLTVUpdatedEvents() {
    AdLayerServices& services = AdLayerServices::Current();
    services.SendEstLTVUpdatedEvents(services.QG_estLTV_ALL_DOUBLE());
}

// ---- impressions ----

void MoPubAdManager::OnImpressionTrackedEvent(const std::string& adUnitId,
                                              const heist::sdk::mediation::ImpressionData& data) {
    if (data.AdUnitFormat == "Banner") {
        // Matches -APS- anywhere in the group name, or APS_ at its very start, since rfind with
        // position 0 can only match there. So Top-APS-1 and APS_Top match, but MyAPS_Top does not.
        bool amazon =
            data.AdGroupName.find("-APS-") != std::string::npos || data.AdGroupName.rfind("APS_", 0) == 0;
        // Set before the record lookup, so it follows banner impressions of units without a record
        // too.
        _latestBannerImpression = amazon ? ImpressionNetwork::Amazon : ImpressionNetwork::Other;
    }
    AdRequestData* record = FindAnyRecord(adUnitId);
    if (!record) return;
    // Builds a new object instead of changing the old one, so a show that still holds the earlier
    // pointer keeps consistent values.
    auto fill = std::make_shared<AdRequestFillData>();
    fill->valueType = data.Precision;
    fill->networkName = data.NetworkName;
    fill->lineItemName(data.AdGroupName);
    fill->lineItemKey = data.AdGroupId;
    // The value -1 keeps an unreported revenue apart from a reported 0.
    fill->rawRevenue = data.PublisherRevenue ? *data.PublisherRevenue : -1.0;
    // Arms one booking: OnAdLoadedEvent books a banner's revenue only while this is set and clears
    // it as it does so.
    fill->readyToUse = true;
    record->fillData = std::move(fill);
}

void MoPubAdManager::OnAdapterResponseTimeEvent(const std::string& adUnitId, float responseTime) {
    AdRequestData* record = FindAnyRecord(adUnitId);
    // The time has nowhere to go before the record has fill data, and is then dropped.
    if (record && record->fillData) record->fillData->networkResponseTime = responseTime;
}

// ---- banners ----

void MoPubAdManager::SetupBanner(const std::vector<std::string>& bannerAdUnits) {
    MoPub::LoadBannerPluginsForAdUnits(bannerAdUnits);
    EnableBanner(bannerAdUnits);
}

void MoPubAdManager::EnableBanner(const std::vector<std::string>& bannerAdUnits) {
    for (const std::string& id : bannerAdUnits) {
        // Units that are already enabled keep their status, fill data and shown flag, so the call
        // can be repeated with a longer list.
        if (bannerAdUnitRequestMapping.contains(id)) continue;
        bannerAdUnitRequestMapping.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
        // The flag starts as true, so a banner counts as shown as soon as it is filled, without a
        // ShowBanner call.
        bannerAdUnitShownMapping[id] = true;
    }
}

void MoPubAdManager::DisableBanner() {
    RestartBanner();
    bannerAdUnitRequestMapping.clear();
    bannerAdUnitShownMapping.clear();
}

// Means that at least one unit is configured, not that a banner is loaded or visible.
bool MoPubAdManager::IsBannerEnabled() {
    return !bannerAdUnitRequestMapping.empty();
}

// Needs an earlier EnableBanner for the unit. The status is not changed here: it moves only when
// OnAdLoadedEvent or OnAdFailedEvent arrives, and there is no retry routine as there is for the
// full-screen formats.
void MoPubAdManager::RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize /*adSize*/) {
    if (!isEnabled || !bannerAdUnitRequestMapping.contains(adUnitId)) return;
    try {
        // Every banner is asked for at 320 by 50, whatever the caller wanted.
        MoPub::RequestBanner(adUnitId, position, MaxAdSize::Width320Height50, GetAdditionalBannerKeywords()(),
                             "");
    } catch (const std::exception& e) {
        Warn(e);
    }
}

bool MoPubAdManager::IsBannerReady(const std::string& adUnitId) {
    auto it = bannerAdUnitRequestMapping.find(adUnitId);
    return it != bannerAdUnitRequestMapping.end() && it->second.requestStatus == AdRequestStatus::FILLED;
}

// Both parts are needed: the flag is true from the start, so on its own it would report a banner
// that has not loaded.
bool MoPubAdManager::IsBannerShown(const std::string& adUnitId) {
    auto it = bannerAdUnitShownMapping.find(adUnitId);
    return IsBannerReady(adUnitId) && it != bannerAdUnitShownMapping.end() && it->second;
}

void MoPubAdManager::ShowBanner(const std::string& adUnitId) {
    if (!isEnabled) return;
    try {
        MoPub::ShowBanner(adUnitId, true);
    } catch (const std::exception& e) {
        Warn(e);
        return;
    }
    // The readiness check also keeps the index operator from adding an entry for a unit that was
    // never enabled. If the SDK call threw, the flag has kept its old value.
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = true;
}

// Works even while ads are disabled, unlike ShowBanner, so a visible banner can still be taken
// away.
void MoPubAdManager::HideBanner(const std::string& adUnitId) {
    try {
        MoPub::ShowBanner(adUnitId, false);
    } catch (const std::exception& e) {
        Warn(e);
        return;
    }
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = false;
}

void MoPubAdManager::RefreshBanner(const std::string& adUnitId, const std::string& keywords) {
    try {
        MoPub::RefreshBanner(adUnitId, keywords, "");
    } catch (const std::exception& e) {
        Warn(e);
    }
}

// Keeps the unit configured and only takes it back to its starting state, so it can be requested
// again. The SDK is called only if the status shows that something happened since the last reset;
// the reset follows even when that call throws.
void MoPubAdManager::DestroyBanner(const std::string& adUnitId) {
    if (auto it = bannerAdUnitRequestMapping.find(adUnitId); it != bannerAdUnitRequestMapping.end()) {
        if (it->second.requestStatus != AdRequestStatus::NONE) {
            try {
                MoPub::DestroyBanner(adUnitId);
            } catch (const std::exception& e) {
                Warn(e);
            }
        }
        it->second.Reset();
    }
    if (auto shown = bannerAdUnitShownMapping.find(adUnitId); shown != bannerAdUnitShownMapping.end())
        shown->second = true;
}

void MoPubAdManager::OnAdLoadedEvent(const std::string& adUnitId, float height) {
    auto it = bannerAdUnitRequestMapping.find(adUnitId);
    if (it == bannerAdUnitRequestMapping.end()) return;
    // A local copy of the pointer, because a listener of the event below may destroy or disable
    // the banner. The iterator is not used after the event for the same reason; the rest works on
    // this copy alone.
    std::shared_ptr<AdRequestFillData> fill = it->second.fillData;
    if (!fill) fill = it->second.fillData = std::make_shared<AdRequestFillData>();
    // Set before the event is raised, so a listener that calls ShowBanner finds the banner ready
    // and its shown flag is updated.
    it->second.requestStatus = AdRequestStatus::FILLED;
    if (OnBannerLoadedEvent.HasSubscribers()) OnBannerLoadedEvent.Raise(adUnitId, height);

    heist::sdk::AnalyticsParameters p;
    p.Set("LineItemName", fill->lineItemName());
    p.Set("LineItemKey", fill->lineItemKey);
    p.Set("NetworkName", fill->networkName);
    p.Set("ValueType", fill->valueType);
    p.Set("EstValue", fill->estValue());
    p.Set("Undisclosed", fill->undisclosed());
    p.Set("FormatIssue", int(fill->formatIssue));
    try {
        AdLayerServices::Current().SendAnalyticManagerEvent("AD_BANNER_REQ_FILLED", p);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("\n+Send Analytic exception - AdManager\n|-") + e.what() + "\n |-");
    }

    // The SDK reloads a banner on its own and may report a load without a new
    // impression: revenue is booked once per impression, at the first load
    // that reports it.
    if (!fill->readyToUse) return;
    // Cleared before the booking, so an exception there does not lead to a second attempt. One
    // impression followed by three loads books once, at the first of them.
    fill->readyToUse = false;
    try {
        BookRevenue(BannerRevenue(), *fill);
        SendEstLTVUpdatedEvents();
    } catch (const std::exception& e) {
        Warn(e);
    }
}

void MoPubAdManager::OnAdFailedEvent(const std::string& adUnitId, const std::string& error) {
    if (auto it = bannerAdUnitRequestMapping.find(adUnitId); it != bannerAdUnitRequestMapping.end()) {
        // Only the status changes; fill data from an earlier load stays, unlike in OnFailed for
        // the full-screen formats.
        it->second.requestStatus = IsNoFill(error) ? AdRequestStatus::NO_FILL : AdRequestStatus::ERROR;
        SendAnalyticEvent(std::string(NameOf(AdAnalyticEvents::AD_BANNER_REQ)) + "_" +
                              std::string(NameOf(it->second.requestStatus)),
                          false, false);
    }
    // Back to the starting value, so the next successful load counts as shown even if the banner
    // had been hidden before the failure.
    if (auto shown = bannerAdUnitShownMapping.find(adUnitId); shown != bannerAdUnitShownMapping.end())
        shown->second = true;
}

} // namespace Tesselark::Quillgate::Production
