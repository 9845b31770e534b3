// The request state machine: request operations, the request routines and the
// SDK callbacks that move a record between states.
#include "ads/AdAnalyticEvents.h"
#include "ads/AdLayerServices.h"
#include "ads/MoPubAdManager.h"

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "sdks/mediation/MoPub.h"

#include <algorithm>

namespace Tesselark::Quillgate::Production {
namespace {

using heist::sdk::mediation::MoPub;

// Joins the stem's name and the member with an underscore. The senders below add the suffix, so a
// stem named X with member CLOSE goes out as X_CLOSE_Mopub.
std::string EventName(AdAnalyticEvents stem, std::string_view member) {
    return std::string(NameOf(stem)) + "_" + std::string(member);
}

} // namespace

// ---- operations ----

void MoPubAdManager::RequestInterstitialAd(const std::string& adUnitId) {
    Request(Format::Interstitial, adUnitId);
}
void MoPubAdManager::RequestRewardedVideo(const std::string& adUnitId) {
    Request(Format::Rewarded, adUnitId);
}

// Does nothing when ads are disabled, when the unit has no record, or while its routine still
// runs, so repeated calls do not start a second routine for a unit. A record that is already
// FILLED is not reset here: step 1 of RequestRoutine decides whether it still needs an ad.
void MoPubAdManager::Request(Format format, const std::string& adUnitId) {
    if (!isEnabled) return;
    Records& records = RecordsOf(format);
    auto it = records.find(adUnitId);
    if (it == records.end()) return;
    AdRequestData& record = it->second;
    if (record.HasRunningRoutine()) return;
    // A record that a routine left without a fill starts over. So does one
    // whose routine is gone while it was requesting (its runner went away):
    // nothing else would ever move it on. Only this unit's own record is
    // touched: another unit's routine runs on.
    if (record.requestStatus == AdRequestStatus::NO_FILL || record.requestStatus == AdRequestStatus::ERROR ||
        record.requestStatus == AdRequestStatus::REQUESTING)
        record.Reset();
    engine::Component* runner = container.Get();
    if (!runner) {
        engine::Log::Warning("MopubAdManager - {0}",
                             "no routine runner; the ad request for " + adUnitId + " waits");
        return;
    }
    // The interval index starts at 0, so each new routine begins with the shortest list position
    // again, whatever an earlier one had reached.
    engine::RoutineHandle handle = runner->StartRoutine(RequestRoutine(format, adUnitId, 0));
    // The first step ran inside StartRoutine; a routine that already ended holds nothing.
    if (!handle.IsRunning()) return;
    // The record is looked up again because the first step can get as far as the SDK request, and
    // the earlier iterator is not relied on after that. The handle is stored only now, so a
    // routine that ended in its first step has already called ClearRoutine and must not be written
    // back.
    auto again = records.find(adUnitId);
    if (again == records.end()) return;
    again->second.requestRoutine = handle;
    // The rewarded format also keeps one handle for the whole format, together with the unit it
    // belongs to. The latest rewarded request owns the pair, and ClearRoutine compares the unit
    // before it empties them.
    if (format == Format::Rewarded) {
        requestRewardedAdRoutine = handle;
        requestRewardedAdRoutineUnit = adUnitId;
    }
}

bool MoPubAdManager::IsInterstitialReady(const std::string& adUnitId) {
    if (!isEnabled) return false;
    auto it = interstitialAdUnitRequestMapping.find(adUnitId);
    return it != interstitialAdUnitRequestMapping.end() &&
           it->second.requestStatus == AdRequestStatus::FILLED;
}

bool MoPubAdManager::HasRewardedVideo(const std::string& adUnitId) {
    if (!isEnabled) return false;
    // The rewarded answer comes from the SDK and not from the record, so it can be false while the
    // record still says FILLED. An exception counts as not ready.
    try {
        return MoPub::HasRewardedVideo(adUnitId);
    } catch (const std::exception& e) {
        Warn(e);
        return false;
    }
}

bool MoPubAdManager::IsReady(Format format, const std::string& adUnitId) {
    return (this->*RecordOf(format).isReady)(adUnitId);
}

void MoPubAdManager::DestroyInterstitialAd(const std::string& adUnitId) {
    auto it = interstitialAdUnitRequestMapping.find(adUnitId);
    if (it == interstitialAdUnitRequestMapping.end()) return;
    // The routine is stopped before the reset; otherwise it could wake later and move the fresh
    // record on.
    StopRoutine(it->second);
    it->second.Reset();
}

// Forgets the handles without stopping anything, so a routine can call it on itself just before it
// ends. The format-wide rewarded handle is emptied only when it belongs to this unit; another
// unit's handle stays.
void MoPubAdManager::ClearRoutine(Format format, const std::string& adUnitId) {
    Records& records = RecordsOf(format);
    if (auto it = records.find(adUnitId); it != records.end()) it->second.requestRoutine.reset();
    if (format == Format::Rewarded && requestRewardedAdRoutineUnit == adUnitId) {
        requestRewardedAdRoutine.reset();
        requestRewardedAdRoutineUnit.clear();
    }
}

// ---- the routine ----

engine::Routine MoPubAdManager::RequestRoutine(Format format, std::string adUnitId, int intervalIndex) {
    // Looks the record up afresh after each wait, since the map may change while the routine is
    // suspended. Null means the unit is gone, and the routine then ends.
    auto find = [this, format, &adUnitId]() -> AdRequestData* {
        Records& records = RecordsOf(format);
        auto it = records.find(adUnitId);
        return it == records.end() ? nullptr : &it->second;
    };
    const FormatRecord& kind = RecordOf(format);
    const std::vector<int>& gaps = this->*kind.requestIntervals;
    // A reference to the manager's own field, shared by all units of the format: a request for one
    // unit also delays the next request for another.
    float& lastStart = this->*kind.lastRequestStartTime;

    // 1. Start: only an ad unit that needs an ad is requested.
    {
        AdRequestData* record = find();
        if (!record) co_return;
        // A filled record is requested again only when the format's readiness check says the ad is
        // no longer there. Any other status ends the routine here, which is why Request resets
        // NO_FILL, ERROR and an orphaned REQUESTING first.
        bool needsAd = record->requestStatus == AdRequestStatus::NONE ||
                       (record->requestStatus == AdRequestStatus::FILLED && !IsReady(format, adUnitId));
        if (!needsAd) {
            ClearRoutine(format, adUnitId);
            co_return;
        }
        record->requestStatus = AdRequestStatus::REQUESTING;
    }
    while (true) {
        // The size is cast to int before the subtraction, so an empty list gives 0 and not a huge
        // unsigned number.
        int last = std::max(0, int(gaps.size()) - 1);
        intervalIndex = std::clamp(intervalIndex, 0, last);

        // 2. Wait: for the network, then for the gap since the format's previous request.
        while (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
            co_await engine::Wait::RealSeconds(1);
        float gap = gaps.empty() ? 0.0f : float(gaps[size_t(intervalIndex)]);
        // Only the rest of the gap is waited for. With gaps of 0, 10 and 30, index 1, a last start
        // at 100 and the clock at 104, the wait is 100 + 10 - 104 = 6 seconds; at 115 the result
        // would be -5, which becomes 0.
        float wait = std::max(lastStart + gap - engine::Time::UnscaledTime(), 0.0f);
        if (wait > 0) co_await engine::Wait::RealSeconds(wait);

        // 3. Request, then wait for the SDK's answer.
        AdRequestData* record = find();
        if (!record) co_return;
        float now = engine::Time::UnscaledTime();
        // Both times are set before the SDK call, so an answer that arrives inside the call
        // already measures from the right start, and a call that throws still counts for the next
        // gap.
        lastStart = now;
        record->reqStartTime = now;
        try {
            kind.sdkRequest(adUnitId);
        } catch (const std::exception& e) {
            Warn(e);
            // With the status at ERROR the wait below ends at once, and the loop tries again after
            // the next gap. The rewarded format keeps its fill data in this case.
            if (AdRequestData* r = find()) {
                r->requestStatus = AdRequestStatus::ERROR;
                if (!kind.rewarded) r->fillData.reset();
            }
        }
        // Moves to the next gap and stays on the last one: with three gaps the index goes 0, 1, 2,
        // 2 and so on.
        intervalIndex = std::min(intervalIndex + 1, std::max(0, int(gaps.size()) - 1));
        // Ends on any status other than REQUESTING, and also when the record is gone; the lookup
        // after it tells the two apart. An expiry that sets NONE therefore counts as an attempt to
        // repeat.
        co_await engine::Wait::While([find] {
            AdRequestData* r = find();
            return r && r->requestStatus == AdRequestStatus::REQUESTING;
        });

        // 4. Evaluate: a fill ends the routine; anything else tries again.
        record = find();
        if (!record) co_return;
        if (record->requestStatus == AdRequestStatus::FILLED) {
            ClearRoutine(format, adUnitId);
            co_return;
        }
        // Set back before the next round, or the wait in step 3 would see the old failure and end
        // before the SDK had answered.
        record->requestStatus = AdRequestStatus::REQUESTING;
    }
}

// ---- SDK answers ----

void MoPubAdManager::OnLoaded(Format format, const std::string& adUnitId) {
    Records& records = RecordsOf(format);
    auto it = records.find(adUnitId);
    if (it == records.end()) return;
    AdRequestData& record = it->second;
    // Fill data that is already there is kept and only its response time is updated. A request
    // started at 40.0 and loaded at 42.5 gives 2.5 seconds.
    if (!record.fillData) record.fillData = std::make_shared<AdRequestFillData>();
    record.fillData->responseTime = engine::Time::UnscaledTime() - record.reqStartTime;
    record.requestStatus = AdRequestStatus::FILLED;
    SendAnalyticEvent(EventName(RecordOf(format).requestStem, NameOf(AdRequestStatus::FILLED)), false, false);
}

// Records the failure but does not retry: a routine waiting on this record sees the new status and
// does so. Without a running routine the record stays as it is until the next Request.
void MoPubAdManager::OnFailed(Format format, const std::string& adUnitId, const std::string& error) {
    Records& records = RecordsOf(format);
    auto it = records.find(adUnitId);
    if (it == records.end()) return;
    AdRequestData& record = it->second;
    record.fillData.reset();
    record.requestStatus = IsNoFill(error) ? AdRequestStatus::NO_FILL : AdRequestStatus::ERROR;
    SendAnalyticEvent(EventName(RecordOf(format).requestStem, NameOf(record.requestStatus)), false, false);
}

void MoPubAdManager::OnInterstitialLoadedEvent(const std::string& adUnitId) {
    OnLoaded(Format::Interstitial, adUnitId);
}
void MoPubAdManager::OnRewardedVideoLoadedEvent(const std::string& adUnitId) {
    OnLoaded(Format::Rewarded, adUnitId);
}

void MoPubAdManager::OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error) {
    OnFailed(Format::Interstitial, adUnitId, error);
}
void MoPubAdManager::OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error) {
    OnFailed(Format::Rewarded, adUnitId, error);
}

void MoPubAdManager::OnInterstitialExpiredEvent(const std::string& adUnitId) {
    auto it = interstitialAdUnitRequestMapping.find(adUnitId);
    // Only marks the ad as gone. Unlike the rewarded handler below, it starts no request, so
    // without a running routine the unit waits for the next RequestInterstitialAd.
    if (it != interstitialAdUnitRequestMapping.end()) it->second.requestStatus = AdRequestStatus::NONE;
}

void MoPubAdManager::OnRewardedVideoExpiredEvent(const std::string& adUnitId) {
    auto it = rewardedAdUnitRequestMapping.find(adUnitId);
    if (it == rewardedAdUnitRequestMapping.end()) return;
    // The status must be NONE before the request, because a record left at FILLED might be judged
    // as needing no ad. If a routine is still running, the request returns early and that routine
    // repeats the attempt itself.
    it->second.requestStatus = AdRequestStatus::NONE;
    RequestRewardedVideo(adUnitId);
}

void MoPubAdManager::OnInterstitialDismissedEvent(const std::string& adUnitId) {
    SendAnalyticEvent(EventName(AdAnalyticEvents::AD_INT_SHOW, "CLOSE"), true, true);
    OnInterstitialShowEvent.Raise(adUnitId, AdResult::CLOSE);
}

void MoPubAdManager::OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId,
                                                      const std::string& /*error*/) {
    auto it = rewardedAdUnitResultMapping.find(adUnitId);
    // Only stores the result. Listeners hear of it when the close event arrives, which turns the
    // stored value into the outcome.
    if (it != rewardedAdUnitResultMapping.end()) it->second = AdResult::ERROR;
}

void MoPubAdManager::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId,
                                                        const std::string& /*label*/, float /*amount*/) {
    auto it = rewardedAdUnitResultMapping.find(adUnitId);
    if (it != rewardedAdUnitResultMapping.end()) it->second = AdResult::REWARD;
}

// Turns the result stored during the show into one outcome: REWARD and ERROR pass through, and
// anything else, such as the NONE of a video closed early, becomes CLOSE. Without subscribers
// neither the event nor its analytics are sent.
void MoPubAdManager::OnRewardedVideoClosedEvent(const std::string& adUnitId) {
    auto it = rewardedAdUnitResultMapping.find(adUnitId);
    if (it == rewardedAdUnitResultMapping.end()) return;
    AdResult stored = it->second;
    // Cleared before anyone is told, and even without subscribers, so a reward cannot carry over
    // to the unit's next show.
    it->second = AdResult::NONE;
    if (!OnRewardedVideoShowEvent.HasSubscribers()) return;
    AdResult outcome = stored == AdResult::REWARD  ? AdResult::REWARD
                       : stored == AdResult::ERROR ? AdResult::ERROR
                                                   : AdResult::CLOSE;
    std::string_view member = outcome == AdResult::REWARD  ? "REWARD"
                              : outcome == AdResult::ERROR ? "ERROR"
                                                           : "CLOSE";
    heist::sdk::AnalyticsParameters parameters;
    parameters.Set("from", rewardedShowFrom);
    SendAnalyticEvent(EventName(AdAnalyticEvents::AD_REW_SHOW, member), std::move(parameters), true, true);
    // A listener may start another show, which overwrites rewardedShowFrom; the copy keeps the
    // placement of the show that just closed.
    std::string from = rewardedShowFrom;
    OnRewardedVideoShowEvent.Raise(adUnitId, from, outcome);
}

// ---- analytics ----

void MoPubAdManager::SendAnalyticEvent(const std::string& eventName, bool withGameProgressTracing,
                                       bool isFunnelEvent) {
    // An analytics failure ends here as a log line. The callers are SDK callbacks in the middle of
    // a state change and carry on as if the event had been sent.
    try {
        AdLayerServices::Current().SendEvent(eventName + "_Mopub", withGameProgressTracing, isFunnelEvent);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("\n+Send Analytic exception - AdManager\n|-") + e.what() + "\n |-");
    }
}

void MoPubAdManager::SendAnalyticEvent(const std::string& eventName, heist::sdk::AnalyticsParameters dict,
                                       bool withGameProgressTracing, bool isFunnelEvent) {
    try {
        AdLayerServices::Current().SendEventWithParameters(eventName + "_Mopub", dict,
                                                           withGameProgressTracing, isFunnelEvent);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("\n+Send Analytic exception - AdManager\n|-") + e.what() + "\n |-");
    }
}

} // namespace Tesselark::Quillgate::Production
