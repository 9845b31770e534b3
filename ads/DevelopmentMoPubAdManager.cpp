/*
 * Simulates ad loads and shows with rolls, keeping a status record per ad unit in one map per
 * format. Nothing loads until SetStatus(true) has switched the wrapper on and a set-up or enable
 * call has created the records; interstitials and rewarded videos also need the container from
 * Initialize. Banner requests are rolled on the spot, while the other two formats go through
 * Request, which starts RequestRoutine on the container. A FILLED record makes a unit ready, and
 * showing an interstitial or rewarded video raises the outcome event and then puts its record back
 * to NONE, ready for another request.
 */
#include "ads/DevelopmentMoPubAdManager.h"

#include "ads/AdRolls.h"
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"

#include <algorithm>

namespace Tesselark::Quillgate::Development {
namespace {

// An id that already has a record keeps it, status and routine handle included, so setting up the
// same units twice neither loses a filled ad nor orphans a running request.
void AddNew(std::map<std::string, AdRequestData>& records, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (!records.contains(id)) records.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
}

} // namespace

MoPubAdManager::~MoPubAdManager() {
    // Routines capture this wrapper: none may outlive it on the container.
    for (Records* records : {&interstitialAdUnitRequestMapping, &rewardedAdUnitRequestMapping})
        for (auto& [id, record] : *records)
            StopRoutine(record);
}

// One roll decides a load: 84 gives FILLED, 85 and 94 give NO_FILL, 95 gives ERROR. The tests run
// in ascending order, so the second is reached only by rolls that did not fill.
AdRequestStatus MoPubAdManager::RollLoad() {
    int r = AdRolls::Roll();
    if (r < FilledBelow) return AdRequestStatus::FILLED;
    if (r < NoFillBelow) return AdRequestStatus::NO_FILL;
    return AdRequestStatus::ERROR;
}

const AdRequestData* MoPubAdManager::Find(const Records& records, const std::string& adUnitId) {
    auto it = records.find(adUnitId);
    return it == records.end() ? nullptr : &it->second;
}

const AdRequestData* MoPubAdManager::InterstitialRecord(const std::string& adUnitId) const {
    return Find(interstitialAdUnitRequestMapping, adUnitId);
}
const AdRequestData* MoPubAdManager::RewardedRecord(const std::string& adUnitId) const {
    return Find(rewardedAdUnitRequestMapping, adUnitId);
}
const AdRequestData* MoPubAdManager::BannerRecord(const std::string& adUnitId) const {
    return Find(bannerAdUnitRequestMapping, adUnitId);
}

// ---- set-up ----

void MoPubAdManager::Initialize(engine::Component* runner, const std::optional<std::string>&, bool) {
    // Only the runner is kept; the ad unit id and the consent have no effect here. Request gives
    // up silently while this reference is null.
    container = engine::Ref<engine::Component>(runner);
}

// True from construction on, before any Initialize. OnMoPubSdkInitializedEvent is not raised by
// this wrapper, so a caller has to poll here instead of waiting for it.
bool MoPubAdManager::IsSdkInitialized() {
    return true;
}
void MoPubAdManager::EnableLocationSupport(bool) {}
void MoPubAdManager::ReportApplicationOpen(const std::string&) {}
std::string MoPubAdManager::GetSdkName() {
    return "TestSDK";
}

// Switching off leaves records and running requests as they are: a request may still fill in the
// meantime, and its ad reads as ready once the wrapper is switched on again.
void MoPubAdManager::SetStatus(bool enabled) {
    isEnabled = enabled;
}

void MoPubAdManager::StopRoutine(AdRequestData& record) {
    // The handle stays in the record after the stop; callers clear it themselves or reset the
    // whole record.
    if (!record.requestRoutine) return;
    if (engine::Component* c = container.Get()) c->StopRoutine(*record.requestRoutine);
}

void MoPubAdManager::Restart() {
    RestartInterstitial();
    RestartRewardedVideo();
    RestartBanner();
}

void MoPubAdManager::RestartInterstitial() {
    for (auto& [id, record] : interstitialAdUnitRequestMapping) {
        // Stopped before Reset, while the record still holds the handle that the stop needs.
        StopRoutine(record);
        record.Reset();
        DestroyInterstitialAd(id);
    }
}

void MoPubAdManager::RestartRewardedVideo() {
    for (auto& [id, record] : rewardedAdUnitRequestMapping) {
        StopRoutine(record);
        record.Reset();
    }
    requestRewardedAdRoutine.reset();
}

void MoPubAdManager::RestartBanner() {
    std::vector<std::string> ids;
    for (auto& [id, record] : bannerAdUnitRequestMapping)
        ids.push_back(id);
    for (const std::string& id : ids)
        DestroyBanner(id);
}

// Keeps both gap lists non-empty, which RequestRoutine's indexing relies on. The list is
// overwritten in place and a running routine points at that same vector, so new gaps apply from
// its next wait.
void MoPubAdManager::SetGaps(std::vector<int>& gaps, const std::vector<int>& given, const char* format) {
    if (given.empty()) {
        engine::Log::Warning("MopubAdManager - {0}",
                             std::string("an empty ") + format + " request gap list reads as one gap of 0");
        gaps = {0};
        return;
    }
    gaps = given;
}

// ---- banners ----

void MoPubAdManager::SetupBanner(const std::vector<std::string>& bannerAdUnits) {
    EnableBanner(bannerAdUnits);
}

void MoPubAdManager::EnableBanner(const std::vector<std::string>& bannerAdUnits) {
    for (const std::string& id : bannerAdUnits) {
        if (bannerAdUnitRequestMapping.contains(id)) continue;
        bannerAdUnitRequestMapping.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
        // Set before anything has loaded, but IsBannerShown also asks for FILLED, so the banner
        // reads as not shown until a load fills.
        bannerAdUnitShownMapping[id] = true;
    }
}

void MoPubAdManager::DisableBanner() {
    RestartBanner();
    bannerAdUnitRequestMapping.clear();
    bannerAdUnitShownMapping.clear();
}

bool MoPubAdManager::IsBannerEnabled() {
    // There is no separate flag: a format is enabled while it has records. This is unrelated to
    // isEnabled, which SetStatus controls for the whole wrapper.
    return !bannerAdUnitRequestMapping.empty();
}

void MoPubAdManager::RequestBanner(const std::string& adUnitId, AdPosition, MaxAdSize) {
    if (!isEnabled) return;
    auto it = bannerAdUnitRequestMapping.find(adUnitId);
    if (it == bannerAdUnitRequestMapping.end()) return;
    AdRequestStatus status = RollLoad();
    // Stored before the event is raised, so a handler asking IsBannerReady already gets the new
    // answer.
    it->second.requestStatus = status;
    if (status == AdRequestStatus::FILLED) {
        // The reported height is a fixed 50, whatever size the caller asked for.
        if (OnBannerLoadedEvent.HasSubscribers()) OnBannerLoadedEvent.Raise(adUnitId, 50.0f);
        ShowBanner(adUnitId);
    } else {
        HideBanner(adUnitId);
    }
    bannerAdUnitShownMapping[adUnitId] = true;
}

bool MoPubAdManager::IsBannerReady(const std::string& adUnitId) {
    const AdRequestData* record = BannerRecord(adUnitId);
    // Ignores isEnabled, unlike the ready checks of the other two formats: a filled banner stays
    // ready after SetStatus(false).
    return record && record->requestStatus == AdRequestStatus::FILLED;
}

bool MoPubAdManager::IsBannerShown(const std::string& adUnitId) {
    auto it = bannerAdUnitShownMapping.find(adUnitId);
    return IsBannerReady(adUnitId) && it != bannerAdUnitShownMapping.end() && it->second;
}

void MoPubAdManager::ShowBanner(const std::string& adUnitId) {
    if (!isEnabled) return;
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = true;
}

void MoPubAdManager::HideBanner(const std::string& adUnitId) {
    if (IsBannerReady(adUnitId)) bannerAdUnitShownMapping[adUnitId] = false;
}

void MoPubAdManager::RefreshBanner(const std::string&, const std::string&) {}

// The record itself stays, so the banner can be requested again without another set-up. The shown
// flag returns to its initial true for the next fill.
void MoPubAdManager::DestroyBanner(const std::string& adUnitId) {
    if (auto it = bannerAdUnitRequestMapping.find(adUnitId); it != bannerAdUnitRequestMapping.end())
        it->second.requestStatus = AdRequestStatus::NONE;
    if (auto shown = bannerAdUnitShownMapping.find(adUnitId); shown != bannerAdUnitShownMapping.end())
        shown->second = true;
}

// ---- interstitials ----

void MoPubAdManager::SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) {
    AddNew(interstitialAdUnitRequestMapping, interstitialAdUnits);
}

void MoPubAdManager::SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) {
    SetGaps(interstitialRequestIntervals, requestWaitIntervals, "interstitial");
}

void MoPubAdManager::RequestInterstitialAd(const std::string& adUnitId) {
    Request(interstitialAdUnitRequestMapping, interstitialRequestIntervals, adUnitId, false);
}

void MoPubAdManager::ShowInterstitialAd(const std::string& adUnitId) {
    if (!IsInterstitialReady(adUnitId)) return;
    // The record is still FILLED while handlers run, so a request made from inside one ends at
    // once in RequestRoutine; the fresh request comes at the end of this method.
    if (OnInterstitialShowEvent.HasSubscribers()) OnInterstitialShowEvent.Raise(adUnitId, AdResult::CLOSE);
    // Looked up only after the event, because a handler may have disabled interstitials and erased
    // the record.
    auto it = interstitialAdUnitRequestMapping.find(adUnitId);
    if (it == interstitialAdUnitRequestMapping.end()) return;
    StopRoutine(it->second);
    it->second.requestRoutine.reset();
    it->second.requestStatus = AdRequestStatus::NONE;
    // Interstitials reload themselves after a show. It must follow the reset to NONE, since
    // RequestRoutine refuses a record in any other status.
    RequestInterstitialAd(adUnitId);
}

bool MoPubAdManager::IsInterstitialReady(const std::string& adUnitId) {
    if (!isEnabled) return false;
    const AdRequestData* record = InterstitialRecord(adUnitId);
    return record && record->requestStatus == AdRequestStatus::FILLED;
}

void MoPubAdManager::DestroyInterstitialAd(const std::string& adUnitId) {
    auto it = interstitialAdUnitRequestMapping.find(adUnitId);
    if (it == interstitialAdUnitRequestMapping.end()) return;
    StopRoutine(it->second);
    it->second.requestRoutine.reset();
    it->second.requestStatus = AdRequestStatus::NONE;
}

void MoPubAdManager::DisableInterstitialAd() {
    // Requests are stopped before the records go, as the handles are lost with them. A routine
    // left waiting could find a record made by a later enable and run alongside that record's own
    // request.
    RestartInterstitial();
    interstitialAdUnitRequestMapping.clear();
}

void MoPubAdManager::EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) {
    AddNew(interstitialAdUnitRequestMapping, interstitialAdUnits);
}

bool MoPubAdManager::IsInterstitialEnabled() {
    return !interstitialAdUnitRequestMapping.empty();
}

// ---- rewarded videos ----

void MoPubAdManager::SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) {
    // Rich media shares the rewarded map, so an id given in both lists has one record and is
    // requested and shown as a rewarded video.
    SetupRewardedVideo(richMediaAdUnits);
}

void MoPubAdManager::SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) {
    for (const std::string& id : rewardedAdUnits) {
        if (rewardedAdUnitRequestMapping.contains(id)) continue;
        rewardedAdUnitRequestMapping.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
        rewardedAdUnitResultMapping[id] = AdResult::NONE;
    }
}

void MoPubAdManager::SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) {
    SetGaps(rewardedRequestIntervals, requestWaitIntervals, "rewarded");
}

void MoPubAdManager::RequestRewardedVideo(const std::string& adUnitId) {
    Request(rewardedAdUnitRequestMapping, rewardedRequestIntervals, adUnitId, true);
}

void MoPubAdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    if (!HasRewardedVideo(adUnitId)) return;
    // Stored before the event, so handlers can already read it through RewardedShowFrom.
    rewardedShowFrom = from;
    int r = AdRolls::Roll();
    AdResult result = r < FilledBelow   ? AdResult::REWARD
                      : r < NoFillBelow ? AdResult::CLOSE
                                        : AdResult::ERROR;
    if (OnRewardedVideoShowEvent.HasSubscribers()) OnRewardedVideoShowEvent.Raise(adUnitId, from, result);
    auto it = rewardedAdUnitRequestMapping.find(adUnitId);
    if (it == rewardedAdUnitRequestMapping.end()) return;
    StopRoutine(it->second);
    it->second.requestRoutine.reset();
    // Back to NONE whatever the outcome, but with no new request: unlike interstitials, the caller
    // has to ask for the next rewarded video.
    it->second.requestStatus = AdRequestStatus::NONE;
    requestRewardedAdRoutine.reset();
}

bool MoPubAdManager::HasRewardedVideo(const std::string& adUnitId) {
    if (!isEnabled) return false;
    const AdRequestData* record = RewardedRecord(adUnitId);
    return record && record->requestStatus == AdRequestStatus::FILLED;
}

std::vector<Reward> MoPubAdManager::GetAvailableRewards(const std::string&) {
    return {};
}

void MoPubAdManager::SelectReward(const std::string&, const Reward&) {}

// ---- the simulated request ----

void MoPubAdManager::Request(Records& records, const std::vector<int>& gaps, const std::string& adUnitId,
                             bool rewarded) {
    if (!isEnabled) return;
    auto it = records.find(adUnitId);
    // At most one request per unit. The running routine is what counts, not the status, because a
    // request waiting to retry shows NO_FILL or ERROR.
    if (it == records.end() || it->second.HasRunningRoutine()) return;
    engine::Component* runner = container.Get();
    if (!runner) return;
    engine::RoutineHandle handle =
        runner->StartRoutine(RequestRoutine(&records, &gaps, adUnitId, 0, rewarded));
    // The first step ran inside StartRoutine; one that already ended holds nothing.
    if (!handle.IsRunning()) return;
    // The lookup is repeated because the routine's first step has run since the earlier one, and
    // the record must still exist to take the handle.
    auto again = records.find(adUnitId);
    if (again == records.end()) return;
    again->second.requestRoutine = handle;
    if (rewarded) requestRewardedAdRoutine = handle;
}

engine::Routine MoPubAdManager::RequestRoutine(Records* records, const std::vector<int>* gaps,
                                               std::string adUnitId, int intervalIndex, bool rewarded) {
    // The record is looked up afresh after each wait, as it may have been erased meanwhile. The id
    // is a by-value parameter and so lives in the coroutine frame; a reference to the caller's
    // string could dangle.
    auto find = [records, &adUnitId]() -> AdRequestData* {
        auto it = records->find(adUnitId);
        return it == records->end() ? nullptr : &it->second;
    };
    auto lastIndex = [gaps] { return std::max(0, int(gaps->size()) - 1); };
    {
        AdRequestData* record = find();
        if (!record) co_return;
        // Only a NONE record starts loading; a filled one keeps its ad. The handles are cleared so
        // that the ended routine does not count as a running request.
        if (record->requestStatus != AdRequestStatus::NONE) {
            record->requestRoutine.reset();
            if (rewarded) requestRewardedAdRoutine.reset();
            co_return;
        }
        record->requestStatus = AdRequestStatus::REQUESTING;
        intervalIndex = std::min(intervalIndex, lastIndex());
    }
    while (true) {
        // The network is checked before the gap, not after it: a connection lost during the gap
        // does not hold back the roll.
        while (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
            co_await engine::Wait::RealSeconds(1);
        // The gap list is never empty; a guard all the same against reading past it.
        intervalIndex = std::clamp(intervalIndex, 0, lastIndex());
        float gap = gaps->empty() ? 0.0f : float((*gaps)[size_t(intervalIndex)]);
        co_await engine::Wait::RealSeconds(gap);

        // Moves one gap on and then stays on the last. With gaps 0, 5 and 10 the waits are 0, 5,
        // 10, 10 and so on until a load fills; a new request starts again at the first gap.
        intervalIndex = std::min(intervalIndex + 1, lastIndex());
        AdRequestData* record = find();
        if (!record) co_return;
        // NO_FILL and ERROR are treated alike: the status stays visible during the next wait and
        // the loop goes on.
        record->requestStatus = RollLoad();
        if (record->requestStatus == AdRequestStatus::FILLED) {
            record->requestRoutine.reset();
            if (rewarded) requestRewardedAdRoutine.reset();
            co_return;
        }
    }
}

} // namespace Tesselark::Quillgate::Development
