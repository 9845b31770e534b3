/*
 * Simulates an ad network: requests, shows and consent calls change state at once and queue their
 * answers, which a frame hook runs later to raise MoPubManager's events. Each format and id pair
 * has a unit that moves from Idle through Loading and Loaded to Showing and back. Timers carry the
 * unit's epoch and do nothing once it has moved on, and a global generation voids whatever was
 * queued before a reset. Settings and run state are held apart, so an engine reset clears the run
 * but keeps the set-up. Fill rolls and line item picks share one seeded random stream, which makes
 * runs repeatable.
 */
#include "sdks/mediation/SimulatedNetwork.h"

#include "engine/log/Log.h"
#include "engine/math/RandomStream.h"
#include "engine/text/Text.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "sdks/mediation/MoPubManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace heist::sdk::mediation {

// These names are also the keys by which script lists are looked up, so changing one would stop
// existing scripts from matching.
std::string_view FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "interstitial";
}

// Weights count only against the other items of the same format. The interstitial weights 3, 2 and
// 1 add up to 6, so AdMob serves about half of those loads.
DemandTable DemandTable::Default() {
    DemandTable d;
    d.Banner = {
        {"AdMob", 0.40, "estimated", 3}, {"Pangle", 0.25, "exact", 1}, {"Vungle", 0.30, "undisclosed", 1}};
    d.Interstitial = {
        {"AdMob", 6.50, "estimated", 3}, {"ironSource", 8.00, "exact", 2}, {"Fyber", 4.00, "undisclosed", 1}};
    d.Rewarded = {{"AdMob", 12.00, "estimated", 3},
                  {"Mintegral", 10.50, "publisher_defined", 1},
                  {"Tapjoy", 9.00, "undisclosed", 1}};
    d.Rewards = {{"coins", 10}};
    return d;
}

namespace {

constexpr float BannerHeight = 50.0f;
constexpr uint32_t StreamId = 0x4d504e57; // the network's own stream, apart from the game's

enum class Phase { Idle, Loading, Loaded, Showing };

struct Unit {
    Phase State = Phase::Idle;
    // Bumped by every change that must void answers already scheduled.
    uint64_t Epoch = 0;
    // Kept after loading so that a later show or banner view can name the network that served the
    // ad.
    ImpressionData Impression;
    // Loading, but never to be answered: a new request supersedes it.
    bool Silent = false;
    // True from a banner's request until it is destroyed. The unit itself stays in the map
    // afterwards, so this flag and not the entry tells whether a banner exists.
    bool Banner = false;
    // Whether the caller wants the banner on screen. It is kept apart from the phase so that a
    // hidden banner stays hidden through reloads.
    bool Visible = false;
    AdPosition Position = AdPosition::BottomCenter;
    std::optional<Reward> Selected;
};

// One scheduled answer. It runs once both its time and its earliest frame have come; Seq breaks
// ties between equal times, and Generation ties it to the run that queued it.
struct Timed {
    double Due;
    int64_t NotBefore;
    uint64_t Seq;
    uint64_t Generation;
    std::function<void()> Fn;
};

// What the developer set up: kept across engine resets.
struct Config {
    float FillRate = 1.0f;
    uint32_t Seed = 1;
    NetworkSchedule Schedule;
    std::optional<AdScript> Script;
    DemandTable Demand = DemandTable::Default();
    std::shared_ptr<IAdPresenter> Presenter;
    bool ReportsInitialization = true;
    bool GdprApplicable = false;
    std::string ConsentLoadFailure;
    ConsentStatus ConsentAnswer = ConsentStatus::Consented;
};

// What a run did: dropped by engine resets.
struct Runtime {
    engine::RandomStream Rng;
    std::vector<Timed> Queue;
    uint64_t Seq = 0;
    // Set by the first InitializeSdk call, whereas Initialized turns true only when the answer
    // arrives. Between the two, further calls are already ignored.
    bool InitializeStarted = false;
    bool Initialized = false;
    int InitializeCount = 0;
    std::optional<SdkConfiguration> LastConfiguration;
    std::map<AdFormat, std::vector<std::string>> Plugins;
    std::map<std::pair<AdFormat, std::string>, Unit> Units;
    std::vector<NetworkRequest> Requests;
    // Counts the entries taken from each script list. The key is the list's name, so units that
    // fall back on the same format list take turns from it.
    std::map<std::string, size_t> RequestCursor;
    std::map<std::string, size_t> ShowCursor;
    std::map<AdFormat, int> Shows;
    std::string ApplicationOpenId;
    std::optional<bool> LocationSupport;
    uint64_t Impressions = 0;
    bool Showing = false;
    ConsentStatus Consent = ConsentStatus::Unknown;
    // Set by each status change; before any, collection follows the rules' reach.
    std::optional<bool> CanCollect;
    bool ConsentDialogLoaded = false;
    int ConsentDialogLoads = 0;
    int ConsentDialogShows = 0;
};

Config& C() {
    static Config c;
    return c;
}

// Voids answers scheduled before a reset, even those already taken off the queue.
uint64_t g_generation = 1;

// The object stays at one address and a reset assigns into it, so a Runtime reference survives a
// reset. A Unit pointer does not, because the map's entries are destroyed.
Runtime& R() {
    static Runtime r;
    return r;
}

float EffectiveFillRate() {
    const Config& c = C();
    return c.Script && c.Script->FillRate ? *c.Script->FillRate : c.FillRate;
}

uint32_t EffectiveSeed() {
    const Config& c = C();
    return c.Script && c.Script->Seed ? *c.Script->Seed : c.Seed;
}

// Script values override the set schedule one by one. InitializeSeconds and ScriptedExpireSeconds
// are not overridden here, so they come from the set schedule. The result is read when an answer
// is scheduled, so a change leaves answers already queued as they are.
NetworkSchedule EffectiveSchedule() {
    const Config& c = C();
    NetworkSchedule s = c.Schedule;
    if (!c.Script) return s;
    const AdScript& a = *c.Script;
    if (a.LoadSeconds) s.LoadSeconds = *a.LoadSeconds;
    if (a.ExpireSeconds) s.ExpireSeconds = *a.ExpireSeconds;
    if (a.RewardedSeconds) s.RewardedSeconds = *a.RewardedSeconds;
    if (a.InterstitialSeconds) s.InterstitialSeconds = *a.InterstitialSeconds;
    if (a.CloseSeconds) s.CloseSeconds = *a.CloseSeconds;
    if (a.BannerRefreshSeconds) s.BannerRefreshSeconds = *a.BannerRefreshSeconds;
    return s;
}

// Starts the stream from its beginning, even if the seed is unchanged, so the same calls then draw
// the same results again.
void Reseed() {
    R().Rng = engine::RandomStream::Derived(EffectiveSeed(), StreamId);
}

void ResetRuntime() {
    // Process holds due answers in a local list that clearing the queue cannot reach. The new
    // generation number makes it skip those as well.
    ++g_generation;
    R() = Runtime();
    Reseed();
}

// Runs fn in the queue phase of a later frame, once `seconds` of unscaled time have passed.
void After(double seconds, std::function<void()> fn) {
    Runtime& r = R();
    // Zero, negative, infinite and NaN delays all mean the next frame. The frame condition below,
    // not the time, keeps such an answer out of the current call.
    double delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    r.Queue.push_back(Timed{engine::Time::UnscaledTimeAsDouble() + delay, engine::Time::FrameCount() + 1,
                            ++r.Seq, g_generation, std::move(fn)});
}

// Takes all due answers off the queue before running any, since they may schedule new ones. Those
// wait for at least the next frame, so an answer that schedules another cannot loop within one
// call.
void Process() {
    Runtime& r = R();
    if (r.Queue.empty()) return;
    double now = engine::Time::UnscaledTimeAsDouble();
    int64_t frame = engine::Time::FrameCount();
    std::vector<Timed> due;
    std::erase_if(r.Queue, [&](Timed& t) {
        // The small slack keeps an answer from slipping a frame when its due time lies above the
        // clock only by rounding.
        if (t.NotBefore > frame || t.Due > now + 1e-9) return false;
        due.push_back(std::move(t));
        return true;
    });
    // Equal times run in the order they were scheduled. A failing show relies on this: its shown
    // event and its finish are both queued with no delay, and the shown event must come first.
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.Due != b.Due ? a.Due < b.Due : a.Seq < b.Seq; });
    for (Timed& t : due) {
        // Checked before each answer and not once for the list, because an earlier answer in the
        // same list may have caused a reset.
        if (t.Generation != g_generation) continue;
        try {
            t.Fn();
        } catch (const std::exception& e) {
            engine::Log::Error("simulated ad network: an answer's handler threw: {0}", e.what());
        }
    }
}

Unit* Find(AdFormat format, const std::string& id) {
    auto& units = R().Units;
    auto it = units.find({format, id});
    return it == units.end() ? nullptr : &it->second;
}

// Creates an idle unit when there is none, unlike Find. References stay valid while other units
// are added, as a std::map does not move its entries.
Unit& Get(AdFormat format, const std::string& id) {
    return R().Units[{format, id}];
}

const std::vector<LineItem>& ItemsOf(AdFormat format) {
    const DemandTable& d = C().Demand;
    switch (format) {
    case AdFormat::Banner:
        return d.Banner;
    case AdFormat::Interstitial:
        return d.Interstitial;
    case AdFormat::Rewarded:
        return d.Rewarded;
    }
    return d.Interstitial;
}

// Writes both numbers with leading zeros, so the id is 16 digits long whatever was drawn: 255
// becomes "000000ff".
std::string Hex(uint32_t a, uint32_t b) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint32_t v : {a, b})
        for (int shift = 28; shift >= 0; shift -= 4)
            out += digits[(v >> shift) & 0xf];
    return out;
}

std::string PrecisionCode(std::string_view precision) {
    if (precision == "exact") return "ex";
    if (precision == "estimated") return "es";
    if (precision == "publisher_defined") return "pd";
    return "un";
}

// Picks a line item by weight and describes the impression it would report. The ECPM goes into the
// ad group name even when the revenue is undisclosed, so the name still tells what the revenue
// field leaves empty. With no positive weight in the table, the SimNetwork item stands in and no
// weight roll is drawn.
ImpressionData MakeImpression(AdFormat format, const std::string& id) {
    Runtime& r = R();
    const std::vector<LineItem>& items = ItemsOf(format);
    LineItem item{"SimNetwork", 1.0, "estimated", 1};
    int total = 0;
    for (const LineItem& i : items)
        total += std::max(0, i.Weight);
    int tier = 0;
    if (total > 0) {
        // Subtracts the weights until the roll drops below zero. With the default rewarded weights
        // 3, 1 and 1, a roll of 3 goes to 0 at AdMob and to -1 at Mintegral, which is picked as
        // tier 1. An item of weight 0 cannot be picked.
        int roll = r.Rng.Range(0, total);
        for (size_t n = 0; n < items.size(); ++n) {
            roll -= std::max(0, items[n].Weight);
            if (roll < 0) {
                item = items[n];
                tier = int(n);
                break;
            }
        }
    }
    ImpressionData d;
    d.AdUnitId = id;
    d.AdUnitName = id;
    d.AdUnitFormat = format == AdFormat::Banner         ? "Banner"
                     : format == AdFormat::Interstitial ? "Fullscreen"
                                                        : "Rewarded Video";
    d.ImpressionId = "sim-" + std::to_string(++r.Impressions);
    d.AdGroupType = "network";
    d.Country = C().Demand.Country;
    d.Precision = item.Precision;
    d.NetworkName = item.NetworkName;
    // Drawn in two statements because C++ leaves the evaluation order of function arguments open,
    // and swapped draws would change the id for a given seed.
    uint32_t a = r.Rng.NextUInt();
    uint32_t b = r.Rng.NextUInt();
    d.AdGroupId = Hex(a, b);
    // The line item name carries the ECPM ("1_25" for 1.25) and the network,
    // as the ad layer's parser expects: "<app>_<format>-sim-<precision>-t<tier>-<ecpm>-<network>".
    std::string ecpm = engine::Text::ToString(item.Ecpm, "F2");
    std::replace(ecpm.begin(), ecpm.end(), '.', '_');
    std::string code = format == AdFormat::Banner ? "ban" : format == AdFormat::Interstitial ? "int" : "rew";
    // The default Mintegral item gives "HS_rew-sim-pd-t1-10_50-Mintegral". Since "-" separates the
    // fields, SetDemand refuses network names that contain one.
    d.AdGroupName = "HS_" + code + "-sim-" + PrecisionCode(item.Precision) + "-t" + std::to_string(tier) +
                    "-" + ecpm + "-" + item.NetworkName;
    // ECPM is the price of a thousand impressions, so 10.50 becomes 0.0105 for this one.
    if (item.Precision != "undisclosed") d.PublisherRevenue = item.Ecpm / 1000.0;
    return d;
}

ScriptedRequest NextRequest(AdFormat format, const std::string& id) {
    Runtime& r = R();
    const Config& c = C();
    if (c.Script) {
        for (const std::string& key : {id, std::string(FormatName(format))}) {
            auto it = c.Script->Requests.find(key);
            if (it == c.Script->Requests.end() || it->second.empty()) continue;
            // The cursor keeps counting past the end when the script loops, and the remainder maps
            // it back: with two entries, a cursor of 2 gives entry 0 again. Without looping, a
            // used-up list is passed over.
            size_t& cursor = r.RequestCursor[key];
            if (cursor >= it->second.size() && !c.Script->Loop) continue;
            return it->second[cursor++ % it->second.size()];
        }
    }
    float rate = EffectiveFillRate();
    // Drawn even when the rate is 1, so every unscripted request advances the stream by the same
    // step. The separate test for a rate of 1 fills without regard to the roll.
    float roll = r.Rng.Value();
    return ScriptedRequest{rate >= 1.0f || roll < rate ? RequestAnswer::Fill : RequestAnswer::NoFill, {}, {}};
}

// An empty result means that nothing is scripted, which is not the same as a scripted Watch: only
// an unscripted show may be left to an interactive presenter.
std::optional<ScriptedShow> NextShow(AdFormat format, const std::string& id) {
    Runtime& r = R();
    const Config& c = C();
    if (!c.Script) return std::nullopt;
    for (const std::string& key : {id, std::string(FormatName(format))}) {
        auto it = c.Script->Shows.find(key);
        if (it == c.Script->Shows.end() || it->second.empty()) continue;
        size_t& cursor = r.ShowCursor[key];
        if (cursor >= it->second.size() && !c.Script->Loop) continue;
        return it->second[cursor++ % it->second.size()];
    }
    return std::nullopt;
}

void RaiseFailed(AdFormat format, const std::string& id, const std::string& error) {
    switch (format) {
    case AdFormat::Banner:
        MoPubManager::OnAdFailedEvent.Raise(id, error);
        break;
    case AdFormat::Interstitial:
        MoPubManager::OnInterstitialFailedEvent.Raise(id, error);
        break;
    case AdFormat::Rewarded:
        MoPubManager::OnRewardedVideoFailedEvent.Raise(id, error);
        break;
    }
}

void StartLoad(AdFormat format, const std::string& id, const ScriptedRequest& answer);

// Queues one reload for the load identified by the epoch. Any newer load, or destroying the
// banner, changes the epoch and voids the timer, so a banner does not gather several refresh
// chains. A period of zero or less, or NaN, turns refreshing off.
void ScheduleBannerRefresh(const std::string& id, uint64_t epoch) {
    float seconds = EffectiveSchedule().BannerRefreshSeconds;
    if (!(seconds > 0)) return;
    After(seconds, [id, epoch] {
        Unit* u = Find(AdFormat::Banner, id);
        if (!u || !u->Banner || u->Epoch != epoch || u->State == Phase::Loading) return;
        Runtime& r = R();
        NetworkRequest request;
        request.Format = AdFormat::Banner;
        request.AdUnitId = id;
        request.UnscaledTime = engine::Time::UnscaledTime();
        request.Frame = engine::Time::FrameCount();
        request.Position = u->Position;
        request.Refresh = true;
        // Refreshes enter the request log like the caller's own requests, marked by the Refresh
        // flag. MoPub::RefreshBanner reads its position from this log, so the entry must carry the
        // banner's current one.
        r.Requests.push_back(request);
        ScriptedRequest answer = NextRequest(AdFormat::Banner, id);
        // A refresh is the network's own call: a scripted throw fails it instead.
        if (answer.Answer == RequestAnswer::Throw) answer.Answer = RequestAnswer::Error;
        StartLoad(AdFormat::Banner, id, answer);
    });
}

void Expire(AdFormat format, const std::string& id, uint64_t epoch) {
    Unit* u = Find(format, id);
    // Showing, destroying or withdrawing the ad changes its epoch, so the timer set at loading
    // then finds nothing to expire. The phase is set to Idle before the event, which lets a
    // handler request a new ad at once.
    if (!u || u->Epoch != epoch || u->State != Phase::Loaded) return;
    u->State = Phase::Idle;
    ++u->Epoch;
    if (format == AdFormat::Interstitial)
        MoPubManager::OnInterstitialExpiredEvent.Raise(id);
    else
        MoPubManager::OnRewardedVideoExpiredEvent.Raise(id);
}

// Brings the presenter in line with the unit's state. Without a presenter nothing is drawn, but
// the Visible flag still holds for IsBannerVisible.
void ShowBannerView(const std::string& id) {
    Unit* u = Find(AdFormat::Banner, id);
    IAdPresenter* p = C().Presenter.get();
    if (!u || !p) return;
    if (u->Visible && u->State == Phase::Loaded)
        p->ShowBanner(BannerView{id, u->Position, u->Impression.NetworkName, BannerHeight});
    else
        p->HideBanner(id);
}

// Ends a load if the unit is still waiting for this very answer. The phase changes before any
// event is raised, so a handler of the loaded event can show the ad and a handler of a failed
// event can request again.
void Answer(AdFormat format, const std::string& id, uint64_t epoch, ScriptedRequest answer, float seconds) {
    Unit* u = Find(format, id);
    if (!u || u->Epoch != epoch || u->State != Phase::Loading) return;
    switch (answer.Answer) {
    case RequestAnswer::Silent:
        return; // stays loading until destroyed or asked again
    case RequestAnswer::Fill:
    case RequestAnswer::Expire: {
        u->State = Phase::Loaded;
        u->Impression = MakeImpression(format, id);
        // Copied because a handler may destroy the ad or request it again, which may change the
        // unit while the event is still being raised.
        ImpressionData impression = u->Impression;
        // A scripted expire uses its own time or else ScriptedExpireSeconds, while a plain fill
        // uses the general ExpireSeconds. Zero or less means the ad does not expire.
        float expiry = answer.Answer == RequestAnswer::Expire
                           ? answer.ExpireSeconds.value_or(EffectiveSchedule().ScriptedExpireSeconds)
                           : EffectiveSchedule().ExpireSeconds;
        MoPubManager::OnImpressionTrackedEvent.Raise(id, impression);
        MoPubManager::OnAdapterResponseTimeEvent.Raise(id, seconds);
        switch (format) {
        case AdFormat::Banner:
            MoPubManager::OnAdLoadedEvent.Raise(id, BannerHeight);
            break;
        case AdFormat::Interstitial:
            MoPubManager::OnInterstitialLoadedEvent.Raise(id);
            break;
        case AdFormat::Rewarded:
            MoPubManager::OnRewardedVideoLoadedEvent.Raise(id);
            break;
        }
        if (format == AdFormat::Banner) {
            ShowBannerView(id);
        } else if (expiry > 0) {
            // Time counts from loading. If a handler has just shown the ad, the epoch captured
            // here is already out of date and the timer will do nothing.
            After(expiry, [format, id, epoch] { Expire(format, id, epoch); });
        }
        break;
    }
    case RequestAnswer::NoFill:
        u->State = Phase::Idle;
        RaiseFailed(format, id, "No ads found for ad unit " + id + ".");
        break;
    case RequestAnswer::Error:
    case RequestAnswer::Throw:
        u->State = Phase::Idle;
        RaiseFailed(format, id, "Network error: the ad server did not answer in time.");
        break;
    }
    if (format == AdFormat::Banner) {
        // Looked up again because the events above may have reset the network or started another
        // load. A failed load gets a refresh timer too, so a banner keeps trying; a silent one
        // returned earlier and gets none.
        if (Unit* b = Find(format, id); b && b->Epoch == epoch) ScheduleBannerRefresh(id, epoch);
    }
}

// Begins a load under a new epoch, which voids the expiry, refresh and answer timers of the unit's
// earlier loads. The delay is also passed on as the response time that will be reported.
void StartLoad(AdFormat format, const std::string& id, const ScriptedRequest& answer) {
    Unit& u = Get(format, id);
    u.State = Phase::Loading;
    u.Silent = answer.Answer == RequestAnswer::Silent;
    uint64_t epoch = ++u.Epoch;
    float seconds = answer.Seconds.value_or(EffectiveSchedule().LoadSeconds);
    After(seconds, [format, id, epoch, answer, seconds] { Answer(format, id, epoch, answer, seconds); });
}

// Ends a show once: the first call changes the phase and epoch, so a second report from the
// presenter is ignored. The state is settled and the screen closed before any event, so a handler
// can already request the next ad. An interstitial only reports its dismissal, whatever the answer
// was.
void Finish(AdFormat format, const std::string& id, uint64_t epoch, ShowAnswer answer) {
    Unit* u = Find(format, id);
    if (!u || u->Epoch != epoch || u->State != Phase::Showing) return;
    u->State = Phase::Idle;
    ++u->Epoch;
    Runtime& r = R();
    r.Showing = false;
    if (IAdPresenter* p = C().Presenter.get()) p->CloseFullScreen();
    if (format == AdFormat::Interstitial) {
        MoPubManager::OnInterstitialDismissedEvent.Raise(id);
        return;
    }
    if (answer == ShowAnswer::Watch) {
        std::vector<Reward> rewards = C().Demand.Rewards;
        // A selected reward wins over the first one in the table, and it stays selected for later
        // shows. With neither, the event carries an empty label and the amount 0.
        Reward reward = u->Selected ? *u->Selected : rewards.empty() ? Reward{} : rewards.front();
        MoPubManager::OnRewardedVideoReceivedRewardEvent.Raise(id, reward.Label, float(reward.Amount));
    } else if (answer == ShowAnswer::Fail) {
        MoPubManager::OnRewardedVideoFailedToPlayEvent.Raise(id, "The video could not be played.");
    }
    MoPubManager::OnRewardedVideoClosedEvent.Raise(id);
}

} // namespace

// ---- set-up ----

void SimulatedNetwork::SetFillRate(float rate) {
    // Finite values are clamped, so 1.5 becomes 1 and -0.5 becomes 0. NaN and the infinities turn
    // into a full fill rate.
    C().FillRate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 1.0f;
}
float SimulatedNetwork::FillRate() {
    return EffectiveFillRate();
}
void SimulatedNetwork::SetSeed(uint32_t seed) {
    C().Seed = seed;
    Reseed();
}
void SimulatedNetwork::SetSchedule(const NetworkSchedule& schedule) {
    C().Schedule = schedule;
}
const NetworkSchedule& SimulatedNetwork::Schedule() {
    // The reference points at one shared object that every call overwrites, so a caller who wants
    // to compare schedules must copy the first.
    static NetworkSchedule effective;
    effective = EffectiveSchedule();
    return effective;
}
void SimulatedNetwork::SetScript(AdScript script) {
    // The cursors start over so that the new lists are read from their first entry, and the stream
    // is reseeded because the script may bring its own seed.
    C().Script = std::move(script);
    R().RequestCursor.clear();
    R().ShowCursor.clear();
    Reseed();
}
void SimulatedNetwork::ClearScript() {
    C().Script.reset();
    Reseed();
}
// Checks the whole table before storing it, so an error leaves the previous demand in place. An
// empty string means success. An ECPM of 0 and a weight of 0 are both allowed; the rewards are not
// checked.
std::string SimulatedNetwork::SetDemand(DemandTable demand) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
        const auto& items = format == AdFormat::Banner         ? demand.Banner
                            : format == AdFormat::Interstitial ? demand.Interstitial
                                                               : demand.Rewarded;
        for (size_t i = 0; i < items.size(); ++i) {
            const LineItem& item = items[i];
            std::string where = "demand " + std::string(FormatName(format)) + "[" + std::to_string(i) + "]: ";
            if (item.NetworkName.empty()) return where + "the line item has no network";
            if (item.NetworkName.find('-') != std::string::npos)
                return where + "the network name \"" + item.NetworkName + "\" may not hold a \"-\"";
            if (!std::isfinite(item.Ecpm) || item.Ecpm < 0)
                return where + "the ECPM must be a number from 0, not " + engine::Text::ToString(item.Ecpm);
            if (item.Precision != "exact" && item.Precision != "estimated" &&
                item.Precision != "publisher_defined" && item.Precision != "undisclosed")
                return where + "unknown precision \"" + item.Precision +
                       "\" (expected exact, estimated, publisher_defined or undisclosed)";
            if (item.Weight < 0) return where + "the weight may not be negative";
        }
    }
    C().Demand = std::move(demand);
    return {};
}
const DemandTable& SimulatedNetwork::Demand() {
    return C().Demand;
}
void SimulatedNetwork::SetPresenter(std::shared_ptr<IAdPresenter> presenter) {
    C().Presenter = std::move(presenter);
}
IAdPresenter* SimulatedNetwork::Presenter() {
    return C().Presenter.get();
}
void SimulatedNetwork::SetReportsInitialization(bool reports) {
    C().ReportsInitialization = reports;
}
void SimulatedNetwork::SetGdprApplicable(bool applicable) {
    C().GdprApplicable = applicable;
}
void SimulatedNetwork::SetConsentDialogLoadFailure(std::string reason) {
    C().ConsentLoadFailure = std::move(reason);
}
void SimulatedNetwork::SetConsentDialogAnswer(ConsentStatus status) {
    C().ConsentAnswer = status;
}
int SimulatedNetwork::ConsentDialogLoadCount() {
    return R().ConsentDialogLoads;
}
int SimulatedNetwork::ConsentDialogShowCount() {
    return R().ConsentDialogShows;
}

// Returns an empty string on success. Everything that can be refused is checked before the first
// setting changes, so an error leaves the set-up as it was. A negative rate keeps the current one,
// and an empty path keeps a script set earlier, whose own rate and seed still take precedence.
std::string SimulatedNetwork::Configure(double fillRate, const std::string& scriptPath, uint32_t seed) {
    if (std::isnan(fillRate) || fillRate > 1)
        return "the ad fill rate must be between 0 and 1, not " + engine::Text::ToString(fillRate);
    std::optional<AdScript> script;
    if (!scriptPath.empty()) {
        AdScriptResult loaded = AdScript::Load(scriptPath);
        if (!loaded.Ok()) return loaded.Error;
        script = std::move(*loaded.Script);
    }
    if (fillRate >= 0) SetFillRate(float(fillRate));
    // Must be stored before the calls below, since both reseed the stream from it.
    C().Seed = seed;
    if (script)
        SetScript(std::move(*script));
    else
        Reseed();
    return {};
}

// Drops a loaded ad without any event, as if it had quietly vanished. The new epoch also voids its
// expiry or refresh timer.
void SimulatedNetwork::Withdraw(AdFormat format, const std::string& adUnitId) {
    Unit* u = Find(format, adUnitId);
    if (!u || u->State != Phase::Loaded) return;
    u->State = Phase::Idle;
    ++u->Epoch;
}

// ---- what happened ----

const std::vector<NetworkRequest>& SimulatedNetwork::Requests() {
    return R().Requests;
}
// Returns copies in call order, which stay valid when further requests grow the log.
std::vector<NetworkRequest> SimulatedNetwork::RequestsFor(const std::string& adUnitId) {
    std::vector<NetworkRequest> out;
    for (const NetworkRequest& r : R().Requests)
        if (r.AdUnitId == adUnitId) out.push_back(r);
    return out;
}
int SimulatedNetwork::InitializeCount() {
    return R().InitializeCount;
}
const std::optional<SdkConfiguration>& SimulatedNetwork::LastConfiguration() {
    return R().LastConfiguration;
}
const std::vector<std::string>& SimulatedNetwork::PluginLoads(AdFormat format) {
    return R().Plugins[format];
}
int SimulatedNetwork::ShowCount(AdFormat format) {
    return R().Shows[format];
}
bool SimulatedNetwork::IsShowing() {
    return R().Showing;
}
bool SimulatedNetwork::IsLoaded(AdFormat format, const std::string& adUnitId) {
    Unit* u = Find(format, adUnitId);
    return u && u->State == Phase::Loaded;
}
bool SimulatedNetwork::IsBannerVisible(const std::string& adUnitId) {
    Unit* u = Find(AdFormat::Banner, adUnitId);
    return u && u->Banner && u->Visible && u->State == Phase::Loaded;
}
bool SimulatedNetwork::BannerExists(const std::string& adUnitId) {
    Unit* u = Find(AdFormat::Banner, adUnitId);
    return u && u->Banner;
}
std::optional<Reward> SimulatedNetwork::SelectedReward(const std::string& adUnitId) {
    Unit* u = Find(AdFormat::Rewarded, adUnitId);
    return u ? u->Selected : std::nullopt;
}
std::string SimulatedNetwork::LastApplicationOpenId() {
    return R().ApplicationOpenId;
}
std::optional<bool> SimulatedNetwork::LocationSupport() {
    return R().LocationSupport;
}
// Counts queued answers, including those whose unit has since moved on; these stay in the queue
// until their time comes.
int SimulatedNetwork::PendingCount() {
    return int(R().Queue.size());
}

// ---- lifecycle ----

void SimulatedNetwork::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Reseed();
    // SDK callbacks arrive where worker results do: early in the frame.
    engine::Engine::AddHook(engine::FramePhase::Queue, "sdk.mediation.network", Process, 10);
    engine::Engine::AddResetHook("sdk.mediation.network", ResetRuntime);
}

void SimulatedNetwork::Reset() {
    // The settings go first because ResetRuntime reseeds from them. The hooks remain installed.
    C() = Config();
    ResetRuntime();
}

// ---- the SDK's calls ----

void SimulatedNetwork::InitializeSdk(const SdkConfiguration& configuration) {
    Install();
    Runtime& r = R();
    ++r.InitializeCount;
    // Repeated calls are still counted and recorded, so LastConfiguration is the latest one
    // passed, not necessarily the one that started the SDK.
    r.LastConfiguration = configuration;
    if (r.InitializeStarted) {
        engine::Log::Warning(
            "simulated ad network: InitializeSdk was called again; the SDK initialises once");
        return;
    }
    r.InitializeStarted = true;
    // With reporting off, the start is still marked as made. Switching reporting on later does not
    // bring the event; only a reset allows a new start.
    if (!C().ReportsInitialization) return;
    std::string id = configuration.AdUnitId;
    After(EffectiveSchedule().InitializeSeconds, [id] {
        R().Initialized = true;
        MoPubManager::OnSdkInitializedEvent.Raise(id);
    });
}

bool SimulatedNetwork::IsSdkInitialized() {
    return R().Initialized;
}
void SimulatedNetwork::ReportApplicationOpen(const std::string& id) {
    R().ApplicationOpenId = id;
}
void SimulatedNetwork::EnableLocationSupport(bool enabled) {
    R().LocationSupport = enabled;
}

void SimulatedNetwork::LoadPlugins(AdFormat format, const std::vector<std::string>& ids) {
    auto& loaded = R().Plugins[format];
    loaded.insert(loaded.end(), ids.begin(), ids.end());
}

// Logs the call and starts a load unless one is pending, the ad is on screen or a full-screen ad
// is already loaded. A loaded banner does load again. The log entry is written first, so requests
// that are ignored or that throw appear in it too.
void SimulatedNetwork::Request(AdFormat format, const std::string& adUnitId, const std::string& keywords,
                               AdPosition position, MaxAdSize size) {
    Install();
    Runtime& r = R();
    NetworkRequest request;
    request.Format = format;
    request.AdUnitId = adUnitId;
    request.UnscaledTime = engine::Time::UnscaledTime();
    request.Frame = engine::Time::FrameCount();
    request.Keywords = keywords;
    request.Position = position;
    request.Size = size;
    r.Requests.push_back(request);

    Unit& u = Get(format, adUnitId);
    // The answer in flight stands (an unanswered load is given up for the new request).
    if ((u.State == Phase::Loading && !u.Silent) || u.State == Phase::Showing) return;
    if (format != AdFormat::Banner && u.State == Phase::Loaded) {
        // Already loaded: the SDK says so again rather than loading twice.
        uint64_t epoch = u.Epoch;
        After(0, [format, adUnitId, epoch] {
            Unit* v = Find(format, adUnitId);
            if (!v || v->Epoch != epoch || v->State != Phase::Loaded) return;
            if (format == AdFormat::Interstitial)
                MoPubManager::OnInterstitialLoadedEvent.Raise(adUnitId);
            else
                MoPubManager::OnRewardedVideoLoadedEvent.Raise(adUnitId);
        });
        return;
    }
    // Taken only after the early returns, so a request that starts no load does not use up a
    // script entry or a roll.
    ScriptedRequest answer = NextRequest(format, adUnitId);
    // Thrown before the unit changes: a loaded banner stays loaded, and the script entry counts as
    // used.
    if (answer.Answer == RequestAnswer::Throw)
        throw std::runtime_error("simulated ad network: the " + std::string(FormatName(format)) +
                                 " request for " + adUnitId + " failed");
    if (format == AdFormat::Banner) {
        if (!u.Banner) u.Visible = true; // a new banner shows once it loads
        u.Banner = true;
        u.Position = position;
    }
    StartLoad(format, adUnitId, answer);
}

// Starts showing a loaded ad and arranges for its end, which comes either from an interactive
// presenter or from a timer. The ad must be loaded; otherwise the call only logs a warning, and
// the show list is not advanced.
void SimulatedNetwork::Show(AdFormat format, const std::string& adUnitId) {
    Install();
    Unit* u = Find(format, adUnitId);
    if (!u || u->State != Phase::Loaded) {
        engine::Log::Warning("simulated ad network: no {0} is loaded for {1}; the show does nothing",
                             FormatName(format), adUnitId);
        return;
    }
    std::optional<ScriptedShow> scripted = NextShow(format, adUnitId);
    // Nothing has changed on the unit yet, so after a scripted throw the ad is still loaded and
    // can be shown again. The show is not counted.
    if (scripted && scripted->Answer == ShowAnswer::Throw)
        throw std::runtime_error("simulated ad network: the " + std::string(FormatName(format)) +
                                 " show of " + adUnitId + " failed");
    Runtime& r = R();
    u->State = Phase::Showing;
    // The new epoch voids the ad's expiry timer and any repeated loaded event still in the queue.
    uint64_t epoch = ++u->Epoch;
    ++r.Shows[format];
    r.Showing = true;
    NetworkSchedule schedule = EffectiveSchedule();
    float watch = format == AdFormat::Rewarded ? schedule.RewardedSeconds : schedule.InterstitialSeconds;

    After(0, [format, adUnitId, epoch] {
        Unit* v = Find(format, adUnitId);
        if (!v || v->Epoch != epoch) return;
        if (format == AdFormat::Interstitial)
            MoPubManager::OnInterstitialShownEvent.Raise(adUnitId);
        else
            MoPubManager::OnRewardedVideoShownEvent.Raise(adUnitId);
    });

    IAdPresenter* presenter = C().Presenter.get();
    // A script entry takes precedence over the viewer. The presenter still opens the ad then, but
    // its reports are ignored and the timer below ends the show.
    bool interactive = presenter && presenter->IsInteractive() && !scripted;
    if (presenter) {
        FullScreenAd ad{format, adUnitId, u->Impression.NetworkName, watch};
        std::function<void(ViewerAction)> report;
        if (interactive) {
            report = [format, adUnitId, epoch](ViewerAction action) {
                ShowAnswer answer =
                    action == ViewerAction::WatchedToEnd ? ShowAnswer::Watch : ShowAnswer::Close;
                // Finishing is queued rather than done here, so the events do not run inside the
                // presenter's own call.
                After(0, [format, adUnitId, epoch, answer] { Finish(format, adUnitId, epoch, answer); });
            };
        } else {
            report = [](ViewerAction) {};
        }
        presenter->OpenFullScreen(ad, std::move(report));
    }
    // No timer is set for an interactive show, so the ad stays up until the presenter reports.
    if (interactive) return;
    ShowAnswer answer = scripted ? scripted->Answer : ShowAnswer::Watch;
    // A failing show ends on the next frame, and an entry's own seconds replace any of these
    // times. With a CloseSeconds of 2, a scripted close with "seconds": 1 ends after 1 second.
    float seconds = answer == ShowAnswer::Watch   ? watch
                    : answer == ShowAnswer::Close ? schedule.CloseSeconds
                                                  : 0.0f;
    if (scripted && scripted->Seconds) seconds = *scripted->Seconds;
    After(seconds, [format, adUnitId, epoch, answer] { Finish(format, adUnitId, epoch, answer); });
}

// The unit is reset but kept in the map so that its epoch goes on counting. If the entry were
// erased, epochs would start again and an old answer could match a new load.
void SimulatedNetwork::Destroy(AdFormat format, const std::string& adUnitId) {
    Unit* u = Find(format, adUnitId);
    if (!u) return;
    if (format == AdFormat::Banner) {
        u->Banner = false;
        u->Visible = false;
        u->State = Phase::Idle;
        ++u->Epoch;
        if (IAdPresenter* p = C().Presenter.get()) p->RemoveBanner(adUnitId);
        return;
    }
    // A full-screen ad on screen finishes its show; otherwise the loaded or loading ad is dropped.
    if (u->State == Phase::Showing) return;
    u->State = Phase::Idle;
    ++u->Epoch;
}

// The wish is stored even while the banner is loading, and takes effect when Answer calls
// ShowBannerView.
void SimulatedNetwork::ShowBanner(const std::string& adUnitId, bool show) {
    Unit* u = Find(AdFormat::Banner, adUnitId);
    if (!u || !u->Banner) return;
    u->Visible = show;
    ShowBannerView(adUnitId);
}

std::vector<Reward> SimulatedNetwork::Rewards(const std::string& /*adUnitId*/) {
    return C().Demand.Rewards;
}

// Creates the unit if needed, so a reward can be chosen before the video is requested. The choice
// is not checked against the demand table's rewards.
void SimulatedNetwork::SelectReward(const std::string& adUnitId, const Reward& reward) {
    Get(AdFormat::Rewarded, adUnitId).Selected = reward;
}

// ---- consent ----

bool SimulatedNetwork::IsGdprApplicable() {
    return C().GdprApplicable;
}
ConsentStatus SimulatedNetwork::Consent() {
    return R().Consent;
}

// Until a status change has stored a value, the rule is worked out afresh: with an Unknown status
// this is true where GDPR does not apply and false where it does. Once stored, the value no longer
// follows SetGdprApplicable.
bool SimulatedNetwork::CanCollectPersonalInfo() {
    const Runtime& r = R();
    if (r.CanCollect) return *r.CanCollect;
    return !C().GdprApplicable || r.Consent == ConsentStatus::Consented;
}

void SimulatedNetwork::LoadConsentDialog() {
    Install();
    ++R().ConsentDialogLoads;
    uint64_t generation = g_generation;
    // The failure text is read at the call, so changing it afterwards affects only later loads. An
    // empty text means that the load succeeds.
    std::string failure = C().ConsentLoadFailure;
    After(EffectiveSchedule().LoadSeconds, [generation, failure] {
        if (generation != g_generation) return;
        if (!failure.empty()) {
            MoPubManager::OnConsentDialogFailedEvent.Raise(failure);
            return;
        }
        R().ConsentDialogLoaded = true;
        MoPubManager::OnConsentDialogLoadedEvent.Raise();
    });
}

bool SimulatedNetwork::IsConsentDialogReady() {
    return R().ConsentDialogLoaded;
}

void SimulatedNetwork::ShowConsentDialog() {
    Install();
    Runtime& r = R();
    if (!r.ConsentDialogLoaded) return;
    // A loaded dialog serves for one show; the next needs another load. Without a loaded dialog
    // the call does nothing.
    r.ConsentDialogLoaded = false;
    ++r.ConsentDialogShows;
    ConsentStatus answer = C().ConsentAnswer;
    After(0, [answer] {
        MoPubManager::OnConsentDialogShownEvent.Raise();
        // Runs after the shown event, and queues its own event in turn, so the status change is
        // announced at least one frame after the dialog was shown.
        ChangeConsent(answer);
    });
}

// Changes the status at once and announces it later; setting the current status again raises
// nothing. The event carries the values captured here, so going from Unknown to Consented to
// Denied in one frame reports both steps in order.
void SimulatedNetwork::ChangeConsent(ConsentStatus status) {
    Install();
    Runtime& r = R();
    ConsentStatus old = r.Consent;
    if (old == status) return;
    r.Consent = status;
    bool canCollect = !C().GdprApplicable || status == ConsentStatus::Consented;
    r.CanCollect = canCollect;
    After(0, [old, status, canCollect] {
        MoPubManager::OnConsentStatusChangedEvent.Raise(old, status, canCollect);
    });
}

// Unlike ChangeConsent, this raises the event inside the call, does so even if the status is
// unchanged, and takes the caller's word on whether data may be collected.
void SimulatedNetwork::ReportConsentStatus(ConsentStatus status, bool canCollect) {
    Install();
    Runtime& r = R();
    ConsentStatus old = r.Consent;
    r.Consent = status;
    r.CanCollect = canCollect;
    MoPubManager::OnConsentStatusChangedEvent.Raise(old, status, canCollect);
}

} // namespace heist::sdk::mediation
