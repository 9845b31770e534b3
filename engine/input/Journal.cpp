/*
 * Writes a running session to a file of JSON lines and steps it again from one. One state object,
 * reached through S(), is shared by the public calls and by two frame hooks, one opening each
 * frame and one closing it. When recording, FrameDelta keeps the delta before the step, touches
 * and extras gather while the frame is open, and the closing hook writes the line. When replaying,
 * StartReplay loads the whole file, FrameDelta hands out its deltas, the opening hook injects
 * touches and the closing hook compares hashes. FrameDelta must therefore be called once before
 * each step.
 */
#include "engine/input/Journal.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

using json = nlohmann::json;

struct FrameRecord {
    int Frame = 0;
    double Delta = 0;
    std::vector<TouchEvent> Touches;
    std::vector<std::pair<std::string, std::string>> Extras;
};

struct JournalState {
    bool Installed = false;
    bool Recording = false;
    bool Replaying = false;
    bool ReplayTouches = true;
    std::ofstream Out;
    std::string Path;
    std::function<uint64_t()> Hash;
    // Recording.
    bool HavePending = false;
    double PendingDelta = 0;
    FrameRecord Current;
    bool InFrame = false;
    int Recorded = 0;
    Subscription Applied;
    // Replay.
    std::vector<FrameRecord> Frames;
    std::map<int, std::string> Hashes;
    std::optional<std::string> FinalHash;
    int FinalFrame = 0;
    // Next moves in FrameDelta, before the step, and Played in EndFrame, after it. While the third
    // frame runs, Next is 3 and Played is 2, so Frames[Played] is the frame being stepped.
    size_t Next = 0; // the frame FrameDelta hands out next
    size_t Played = 0;
    std::vector<std::pair<std::string, std::string>> NoExtras;
    // Points at NoExtras or into an element of Frames, so Frames must not change while a replay
    // runs.
    const std::vector<std::pair<std::string, std::string>>* Extras = nullptr;
    // Survives Stop, so it can be read after the run; the next successful StartReplay clears it.
    std::optional<JournalMismatch> Mismatch;
};

JournalState& S() {
    static JournalState s;
    return s;
}

// Matches against TouchPhaseName, which EndFrame also writes with, so both directions share one
// set of names.
std::optional<TouchPhase> ParsePhase(const std::string& s) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled})
        if (s == TouchPhaseName(p)) return p;
    return std::nullopt;
}

void Compare(int frame, const std::string& expected) {
    auto& s = S();
    // Only the first divergence is kept, as it is the one nearest the cause. Without a hash
    // function nothing is compared.
    if (!s.Hash || s.Mismatch) return;
    std::string actual = Journal::HashText(s.Hash());
    if (actual == expected) return;
    s.Mismatch = JournalMismatch{frame, expected, actual};
    Log::Error("replay diverged at frame {0}: the journal has state {1}, this run {2}", frame, expected,
               actual);
}

void BeginFrame() {
    auto& s = S();
    int frame = Time::FrameCount();
    if (s.Recording) {
        s.Current = FrameRecord{};
        s.Current.Frame = frame;
        // PendingDelta is the full double given to FrameDelta. If the loop did not call it for
        // this frame, the engine's unscaled delta stands in; clearing the flag below keeps an old
        // value from being used twice.
        s.Current.Delta = s.HavePending ? s.PendingDelta : double(Time::UnscaledDeltaTime());
        s.HavePending = false;
        s.InFrame = true;
    }
    if (s.Replaying) {
        // Reset first, so a frame past the end of the journal sees no extras instead of those of
        // the last recorded frame.
        s.Extras = &s.NoExtras;
        if (s.Played < s.Frames.size()) {
            const FrameRecord& r = s.Frames[s.Played];
            if (s.ReplayTouches)
                for (const TouchEvent& e : r.Touches)
                    Input::InjectTouch(e.FingerId, e.Phase, e.Position);
            s.Extras = &r.Extras;
        }
    }
}

void EndFrame() {
    auto& s = S();
    int frame = Time::FrameCount();
    // InFrame is false when recording began in the middle of a frame; that partial frame gets no
    // line.
    if (s.Recording && s.InFrame) {
        s.InFrame = false;
        json touches = json::array();
        for (auto& e : s.Current.Touches)
            touches.push_back(json::array({e.FingerId, TouchPhaseName(e.Phase), e.Position.x, e.Position.y}));
        json line = {{"f", s.Current.Frame}, {"dt", s.Current.Delta}, {"touches", touches}};
        if (!s.Current.Extras.empty()) {
            json extras = json::array();
            for (auto& [k, v] : s.Current.Extras)
                extras.push_back(json::array({k, v}));
            line["extras"] = extras;
        }
        s.Out << line.dump() << '\n';
        ++s.Recorded;
        // With an interval of 60, frames 60 and 120 each get a hash line right after their frame
        // line.
        if (s.Hash && frame % Journal::HashInterval == 0)
            s.Out << json{{"hash", Journal::HashText(s.Hash())}, {"f", frame}}.dump() << '\n';
        // Flushed every frame, so the frames already finished are not lost in the stream's buffer
        // if the process dies.
        s.Out.flush();
    }
    if (s.Replaying && s.Played < s.Frames.size()) {
        ++s.Played;
        // The lookup uses the engine's frame counter, not the position in the journal, so a hash
        // is compared only if the counter reaches the same number as in the recording.
        if (auto it = s.Hashes.find(frame); it != s.Hashes.end()) Compare(frame, it->second);
    }
}

} // namespace

std::string Journal::HashText(uint64_t hash) {
    char buf[20];
    // Padding to 16 digits lets hashes be compared as text: 171 becomes 00000000000000ab. With the
    // terminator this takes 17 of the 20 bytes.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

void Journal::Install() {
    auto& s = S();
    // The hooks stay registered after Stop and do nothing while neither mode is on. Registering
    // them twice would inject each touch twice.
    if (s.Installed) return;
    s.Installed = true;
    // First in the frame (after the clock), so injected touches reach this frame's platform phase.
    Engine::AddHook(
        FramePhase::Clock, "journal.begin", [] { BeginFrame(); }, -1000);
    // Last in the frame, after the store's commit.
    Engine::AddHook(
        FramePhase::Destroy, "journal.end", [] { EndFrame(); }, 1000);
}

bool Journal::StartRecording(const std::string& path, const JournalHeader& header) {
    // Ends whichever mode is active, so recording and replaying never overlap and an earlier
    // subscription is detached.
    Stop();
    auto& s = S();
    s.Out.open(path, std::ios::binary | std::ios::trunc);
    if (!s.Out) {
        Log::Error("journal {0} cannot be written", path);
        return false;
    }
    json config = json::object();
    for (auto& [k, v] : header.Config)
        config[k] = v;
    s.Out << json{{"journal", CurrentVersion},
                  {"seed", header.Seed},
                  {"screen", json::array({header.ScreenWidth, header.ScreenHeight})},
                  {"config", config}}
                 .dump()
          << '\n';
    s.Out.flush();
    s.Path = path;
    s.Recording = true;
    s.Recorded = 0;
    // Touches applied outside the span between the two hooks belong to no frame line and are not
    // kept.
    s.Applied = Input::Applied.Attach([](const TouchEvent& e) {
        if (S().Recording && S().InFrame) S().Current.Touches.push_back(e);
    });
    Install();
    return true;
}

std::optional<JournalHeader> Journal::StartReplay(const std::string& path, std::string* error) {
    Stop();
    auto& s = S();
    // Drops whatever was loaded before the bad line, so a failed start leaves no partial journal.
    // Replaying is still false at this point.
    auto fail = [&](int line, const std::string& what) -> std::optional<JournalHeader> {
        std::string msg = path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
        Log::Error("journal {0}", msg);
        if (error) *error = msg;
        s.Frames.clear();
        s.Hashes.clear();
        s.FinalHash.reset();
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(0, "cannot be read");
    JournalHeader header;
    std::string text;
    int lineNo = 0;
    bool haveHeader = false;
    s.Frames.clear();
    s.Hashes.clear();
    s.FinalHash.reset();
    while (std::getline(in, text)) {
        ++lineNo;
        if (text.empty()) continue;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line tests.
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail(lineNo, "not a JSON object");
        // A missing key or a wrong type throws from at() or get(); the catch turns that into a
        // failure with the line number.
        try {
            if (!haveHeader) {
                if (!j.contains("journal")) return fail(lineNo, "the first line is not a journal header");
                header.Version = j.at("journal").get<int>();
                if (header.Version != CurrentVersion)
                    return fail(lineNo,
                                "journal version " + std::to_string(header.Version) + " is not supported");
                header.Seed = j.value("seed", 0u);
                if (auto sc = j.find("screen"); sc != j.end() && sc->is_array() && sc->size() == 2) {
                    header.ScreenWidth = sc->at(0).get<int>();
                    header.ScreenHeight = sc->at(1).get<int>();
                }
                if (auto c = j.find("config"); c != j.end() && c->is_object())
                    for (auto& [k, v] : c->items())
                        if (v.is_string()) header.Config[k] = v.get<std::string>();
                haveHeader = true;
                continue;
            }
            // Hash and final lines must be sorted out before the frame code, which would fail on
            // them for lack of dt.
            if (j.contains("hash")) {
                s.Hashes[j.at("f").get<int>()] = j.at("hash").get<std::string>();
                continue;
            }
            if (j.contains("final")) {
                s.FinalHash = j.at("final").get<std::string>();
                s.FinalFrame = j.value("f", 0);
                continue;
            }
            FrameRecord r;
            r.Frame = j.at("f").get<int>();
            r.Delta = j.at("dt").get<double>();
            if (!std::isfinite(r.Delta) || r.Delta < 0) return fail(lineNo, "dt must be a finite delta >= 0");
            for (auto& t : j.at("touches")) {
                auto phase = ParsePhase(t.at(1).get<std::string>());
                if (!phase) return fail(lineNo, "unknown touch phase " + t.at(1).dump());
                r.Touches.push_back(TouchEvent{t.at(0).get<int>(), *phase,
                                               Vector2(t.at(2).get<float>(), t.at(3).get<float>())});
            }
            if (auto x = j.find("extras"); x != j.end())
                for (auto& e : *x)
                    r.Extras.emplace_back(e.at(0).get<std::string>(), e.at(1).get<std::string>());
            s.Frames.push_back(std::move(r));
        } catch (const std::exception& e) {
            return fail(lineNo, std::string("malformed line: ") + e.what());
        }
    }
    if (!haveHeader) return fail(0, "is empty");
    s.Replaying = true;
    s.Next = 0;
    s.Played = 0;
    s.Mismatch.reset();
    s.Extras = &s.NoExtras;
    // Window input would mix with the injected touches. Stop turns it on again, so each replay has
    // to end with Stop.
    Input::PlatformInputEnabled = false;
    Install();
    return header;
}

bool Journal::IsRecording() {
    return S().Recording;
}
bool Journal::IsReplaying() {
    return S().Replaying;
}
void Journal::SetReplayTouches(bool inject) {
    S().ReplayTouches = inject;
}

double Journal::FrameDelta(double proposed) {
    auto& s = S();
    if (s.Replaying) {
        if (s.Next < s.Frames.size()) return s.Frames[s.Next++].Delta;
        return proposed;
    }
    if (s.Recording) {
        s.HavePending = true;
        s.PendingDelta = proposed;
    }
    return proposed;
}

bool Journal::ReplayFinished() {
    // Compares with Played, not Next, so it turns true only after the last frame has been closed.
    // A journal with just a header is finished at once.
    return S().Replaying && S().Played >= S().Frames.size();
}

void Journal::SetStateHash(std::function<uint64_t()> hash) {
    S().Hash = std::move(hash);
}

void Journal::RecordExtra(const std::string& kind, const std::string& payload) {
    if (S().Recording && S().InFrame) S().Current.Extras.emplace_back(kind, payload);
}

const std::vector<std::pair<std::string, std::string>>& Journal::ReplayExtras() {
    return S().Extras ? *S().Extras : S().NoExtras;
}

std::optional<JournalMismatch> Journal::FirstMismatch() {
    return S().Mismatch;
}

int Journal::FramesRecorded() {
    return S().Recorded;
}

void Journal::Stop() {
    auto& s = S();
    if (s.Recording) {
        // Calls the hash function now, so Stop has to come before the state it reads is torn down.
        if (s.Hash) s.Out << json{{"final", HashText(s.Hash())}, {"f", Time::FrameCount()}}.dump() << '\n';
        s.Out.close();
        Input::Applied.Detach(s.Applied);
        s.Recording = false;
        s.InFrame = false;
    }
    if (s.Replaying) {
        // Hashes the state as it is at this call, so extra frames stepped after the journal ran
        // out can show up as a divergence. A replay stopped early skips the comparison.
        if (s.FinalHash && s.Played >= s.Frames.size()) Compare(s.FinalFrame, *s.FinalHash);
        s.Replaying = false;
        s.Extras = &s.NoExtras;
        Input::PlatformInputEnabled = true;
    }
}

} // namespace engine
