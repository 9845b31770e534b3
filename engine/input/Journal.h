#pragma once
// Record and replay of a session, as JSON lines:
//   {"journal": 1, "seed": 7, "screen": [720, 1280], "config": {...}}     the header
//   {"f": 12, "dt": 0.0166.., "touches": [[id, "Began", x, y], ...], "extras": [[kind, payload], ...]}
//   {"hash": "00ab..", "f": 60}                                          every 60 frames
//   {"final": "00ab..", "f": 600}                                        at Stop
// A frame line holds the raw delta the frame was stepped with, the touch
// events the platform phase applied (window and injected alike, so a replay
// needs no other input) and any extras the app recorded (worker results).
// Replaying steps the same deltas, injects the same touches with window
// input off, and compares the state hashes; the first mismatch is logged
// and kept.
//
// Wiring in the app (the lead's loop):
//   Journal::Install();
//   Journal::StartRecording(path, header) or header = Journal::StartReplay(path)
//   Journal::SetStateHash(fn);
//   each frame: Engine::Step(Journal::FrameDelta(dt)); stop when Journal::ReplayFinished()
//   at exit: Journal::Stop();
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct JournalHeader {
    int Version = 1;
    uint32_t Seed = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::map<std::string, std::string> Config;
};

struct JournalMismatch {
    int Frame = 0;
    std::string Expected;
    std::string Actual;
};

class Journal {
public:
    static constexpr int CurrentVersion = 1;
    static constexpr int HashInterval = 60;

    // Registers the frame hooks. Idempotent.
    static void Install();

    // False, with the reason logged, when the file cannot be written.
    static bool StartRecording(const std::string& path, const JournalHeader& header);
    // The header, or nullopt with the reason (file and line) in error and the log.
    static std::optional<JournalHeader> StartReplay(const std::string& path, std::string* error = nullptr);
    static bool IsRecording();
    static bool IsReplaying();
    // Off when the run's own driver (autoplay) makes its touches again in the replay.
    static void SetReplayTouches(bool inject);

    // Recording: this frame is stepped with `proposed`, which is kept and
    // returned. Replaying: the recorded delta of the next frame (`proposed`
    // once the journal has run out).
    static double FrameDelta(double proposed);
    // Every recorded frame has been replayed.
    static bool ReplayFinished();

    static void SetStateHash(std::function<uint64_t()> hash);
    // Kept with the current frame (recording) and handed back in that frame (replay).
    static void RecordExtra(const std::string& kind, const std::string& payload);
    static const std::vector<std::pair<std::string, std::string>>& ReplayExtras();

    static std::optional<JournalMismatch> FirstMismatch();
    // Recording: writes the final hash and closes. Replaying: compares the
    // final hash (when the whole journal was played) and ends the replay.
    static void Stop();
    static int FramesRecorded();

    static std::string HashText(uint64_t hash);
};

} // namespace engine
