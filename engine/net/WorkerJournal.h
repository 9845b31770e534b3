#pragma once
// Worker results (HTTP answers, file reads) in a session journal. Their
// timing depends on threads and the network, so a recording keeps each one
// with the frame that delivered it, and a replay hands the same result back
// in the same frame instead of starting the work: a replay never touches the
// network. Requests are matched by their order of issue, per kind.
//
// The host wires the journal in (engine/net knows nothing of it):
//   WorkerJournal::SetRecorder(fn)   fn(kind, payload) keeps a result with the current frame
//   WorkerJournal::SetReplaying(fn)  fn() is true while a journal drives the run
//   each frame, for every recorded (kind, payload): WorkerJournal::Feed(kind, payload)
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct HttpResult;
struct FileResult;

class WorkerJournal {
public:
    static constexpr const char* HttpKind = "http";
    static constexpr const char* FileKind = "file";

    static void
    SetRecorder(std::function<void(const std::string& kind, const std::string& payload)> recorder);
    static void SetReplaying(std::function<bool()> replaying);
    static bool Replaying();
    // Main thread, at delivery.
    static void Record(const std::string& kind, const std::string& payload);
    // Replaying: delivers a recorded result to the request it belongs to.
    // False (logged) for a payload that does not parse or matches nothing.
    static bool Feed(const std::string& kind, const std::string& payload);

    static std::string EncodeHttp(uint64_t sequence, const HttpResult& result);
    static bool DecodeHttp(const std::string& payload, uint64_t& sequence, HttpResult& result);
    static std::string EncodeFile(uint64_t sequence, const FileResult& result);
    static bool DecodeFile(const std::string& payload, uint64_t& sequence, FileResult& result);
};

} // namespace engine
