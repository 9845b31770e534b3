/*
 * Simulates an attribution service on top of the frame loop, with one process-wide state behind
 * the static calls. Start and GetGoogleAdId only note what was asked and install the update hook;
 * Tick then counts frames, settles the attribution and answers the waiting id requests. The
 * setters change what Tick will find, and they also affect requests that are already waiting.
 * Calls and their later outcomes are written to the event log through Record.
 */
#include "sdks/attribution/Tracker.h"

#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "sdks/eventlog/EventLog.h"

#include <cstdint>
#include <cstdio>

namespace heist::sdks::attribution {
namespace {

constexpr const char* HookName = "heist.sdks.attribution";

struct AdIdRequest {
    int64_t AskedAtFrame;
    double AskedAtSeconds;
    std::function<void(std::string)> OnAnswer;
};

// Frame advances only in Tick, so it stands still until a hook is installed. Known is what callers
// see; Scripted is what a test or tool wants them to see once the delay is over.
struct State {
    bool Started = false;
    TrackerConfig Config;
    int64_t Frame = 0;
    int64_t StartedAtFrame = 0;
    // About half a second at 60 frames a second, as a tracker's first answer takes a while.
    int AttributionDelayFrames = 30;
    std::optional<Attribution> Known;
    std::optional<Attribution> Scripted;
    std::string AdId = std::string(Tracker::NoAdvertisingId);
    int AdIdDelayFrames = 1;
    std::vector<AdIdRequest> Requests;
};

State& S() {
    static State state;
    return state;
}

void Record(std::string call, std::string_view name, EventLogFields parameters = {},
            EventLogFields details = {}) {
    EventLog::Append(EventLogEntry{std::string(Tracker::Service), std::move(call), std::string(name),
                                   std::move(parameters), std::move(details)});
}

// Enough to tell two tokens apart in a log, too little to reuse one.
std::string Masked(std::string_view secret) {
    if (secret.empty()) return {};
    // Up to 4 characters are starred completely; a longer text keeps its first two and its length,
    // so "abcdef" becomes "ab****".
    std::string out(secret.substr(0, secret.size() > 4 ? 2 : 0));
    out.append(secret.size() - out.size(), '*');
    return out;
}

uint64_t Fnv1a(std::string_view text, uint64_t basis) {
    uint64_t h = basis;
    // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits
    // too. The multiplication wraps modulo 2^64 by design of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Stable per app token, so two runs report the same device.
std::string DeviceIdFor(std::string_view appToken) {
    // Two hashes of 16 hex digits each and the terminator make 33 characters. The second starting
    // value is the first with its 32-bit halves swapped, which gives the other half of the id.
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(appToken, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(Fnv1a(appToken, 0x84222325cbf29ce4ull)));
    return buffer;
}

std::string AdIdKind(const std::string& id) {
    if (id.empty()) return "none";
    if (id == Tracker::NoAdvertisingId) return "zeros";
    return "present";
}

void Tick() {
    auto& s = S();
    ++s.Frame;
    // Counted from Start, not from frame 0: started at frame 12 with a delay of 30, the
    // attribution becomes known in the tick that reaches frame 42. The change callback is not
    // called for this first value.
    if (s.Started && !s.Known && s.AttributionDelayFrames >= 0 &&
        s.Frame - s.StartedAtFrame >= s.AttributionDelayFrames) {
        s.Known = s.Scripted ? *s.Scripted
                             : Attribution{"organic", "Organic", "Organic", DeviceIdFor(s.Config.AppToken)};
        Record("AttributionKnown", s.Known->TrackerName, {},
               {{"trackerToken", s.Known->TrackerToken}, {"network", s.Known->Network}});
    }
    if (s.Requests.empty()) return;
    double now = engine::Time::RealtimeSinceStartupAsDouble();
    // The list is taken out before it is walked, so requests that are not due can be put back into
    // the empty original.
    auto pending = std::move(s.Requests);
    s.Requests.clear();
    std::vector<std::pair<std::function<void(std::string)>, std::string>> answers;
    for (auto& r : pending) {
        // The scripted answer wins when both limits are reached in one tick. A request made at
        // frame 10 is answered at frame 11 with a delay of 0 as well as 1, because Tick raises the
        // frame before it compares.
        bool scripted = s.AdIdDelayFrames >= 0 && s.Frame - r.AskedAtFrame >= s.AdIdDelayFrames;
        bool bound = now - r.AskedAtSeconds >= Tracker::AdvertisingIdBoundSeconds;
        if (scripted)
            answers.emplace_back(std::move(r.OnAnswer), s.AdId);
        else if (bound)
            answers.emplace_back(std::move(r.OnAnswer), std::string());
        else
            s.Requests.push_back(std::move(r));
    }
    // Callbacks run only after the lists are settled. One that asks again adds to Requests and
    // waits for a later tick, and one that changes the scripted id does not alter the copies
    // already collected here.
    for (auto& [fn, id] : answers) {
        Record("GoogleAdIdAnswered", {}, {}, {{"id", AdIdKind(id)}});
        if (fn) fn(id);
    }
}

void InstallHook() {
    engine::Engine::AddHook(engine::FramePhase::Update, HookName, Tick, -1000);
}

} // namespace

void Tracker::Start(TrackerConfig config) {
    auto& s = S();
    // A repeated start leaves the first configuration and its starting frame untouched.
    if (s.Started) {
        Record("Start", {}, {}, {{"ignored", std::string("already started")}});
        return;
    }
    s.Started = true;
    s.StartedAtFrame = s.Frame;
    s.Config = std::move(config);
    Record(
        "Start", s.Config.SceneName, {},
        {{"appToken", Masked(s.Config.AppToken)},
         {"environment", std::string(s.Config.Env == Environment::Production ? "production" : "sandbox")}});
    InstallHook();
}

bool Tracker::IsStarted() {
    return S().Started;
}

std::optional<Attribution> Tracker::GetAttribution() {
    return S().Known;
}

void Tracker::TrackEvent(const TrackerEvent& event) {
    EventLogFields parameters;
    // Repeated keys stay separate entries in memory, though the JSON line keeps only the last
    // value of a key.
    for (auto& [k, v] : event.CallbackParameters())
        parameters.emplace_back(k, v);
    EventLogFields details;
    if (event.Revenue()) {
        details.emplace_back("revenue", *event.Revenue());
        details.emplace_back("currency", event.Currency());
    }
    // The prefix keeps a partner parameter called "revenue" apart from the event's own revenue
    // detail.
    for (auto& [k, v] : event.PartnerParameters())
        details.emplace_back("partner." + k, v);
    if (!event.TransactionId().empty()) details.emplace_back("transactionId", event.TransactionId());
    if (!event.CallbackId().empty()) details.emplace_back("callbackId", event.CallbackId());
    // A refused event is still logged; an accepted one has no "sent" detail at all.
    if (!S().Started)
        details.emplace_back("sent", false);
    else if (event.Token().empty())
        details.emplace_back("sent", false);
    Record("TrackEvent", event.Token(), std::move(parameters), std::move(details));
}

void Tracker::GetGoogleAdId(std::function<void(std::string)> onAnswer) {
    auto& s = S();
    Record("GetGoogleAdId", {});
    s.Requests.push_back(
        AdIdRequest{s.Frame, engine::Time::RealtimeSinceStartupAsDouble(), std::move(onAnswer)});
    InstallHook();
}

void Tracker::SetAttributionDelayFrames(int frames) {
    S().AttributionDelayFrames = frames;
}

void Tracker::ChangeAttribution(Attribution attribution) {
    auto& s = S();
    s.Scripted = attribution;
    // Before the attribution is known the new value is only stored, and Tick picks it up when the
    // delay ends.
    if (!s.Started || !s.Known) return;
    if (*s.Known == attribution) return;
    // Known is replaced before the callback runs, so GetAttribution called from inside it returns
    // the new value. The callback runs within this call, not in a later tick.
    s.Known = attribution;
    Record("AttributionChanged", attribution.TrackerName, {},
           {{"trackerToken", attribution.TrackerToken}, {"network", attribution.Network}});
    if (s.Config.AttributionChanged) s.Config.AttributionChanged(attribution);
}

void Tracker::SetAdvertisingIdAnswer(std::string id, int delayFrames) {
    S().AdId = std::move(id);
    S().AdIdDelayFrames = delayFrames;
}

void Tracker::Reset() {
    // Waiting id requests are dropped without an answer, and the frame count starts again at 0.
    S() = State();
    engine::Engine::RemoveHook(engine::FramePhase::Update, HookName);
}

} // namespace heist::sdks::attribution
