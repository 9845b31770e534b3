#pragma once
// The local event log of the analytics and attribution stand-ins: every call
// they receive becomes one entry, appended in call order. A run writes its
// entries to "events.jsonl" in the data folder, one JSON object a line (the
// run before is kept as "events.previous.jsonl"); tests use the in-memory
// mode, which is also where the log starts before anything opens a file.
// The last MemoryCapacity entries are always readable back in memory.
//
// Entries carry no clock time and no random ids, so two runs with the same
// seed write the same file. Main thread only; a file that cannot be written
// is reported once and the log goes on in memory.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace heist::sdks {

using EventLogValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using EventLogFields = std::vector<std::pair<std::string, EventLogValue>>;

struct EventLogEntry {
    // Which stand-in took the call ("GameAnalytics", "FirebaseAnalytics", ...).
    std::string Service;
    // The SDK call as its callers name it ("NewDesignEvent", "LogEvent", ...).
    std::string Call;
    // The event, property or token the call is about; empty when it has none.
    std::string Name;
    // The event's own parameters, in the order the caller gave them.
    EventLogFields Parameters;
    // What else the call carried or what the stand-in did with it (a value
    // to sum, "submitted": false, ...).
    EventLogFields Details;

    // A parameter or detail by key; null when absent.
    const EventLogValue* Parameter(std::string_view key) const;
    const EventLogValue* Detail(std::string_view key) const;

    friend bool operator==(const EventLogEntry&, const EventLogEntry&) = default;
};

class EventLog {
public:
    static constexpr std::string_view FileName = "events.jsonl";
    static constexpr std::string_view PreviousFileName = "events.previous.jsonl";
    static constexpr size_t MemoryCapacity = 16384;

    // Starts this run's file in dataDir (created when missing). False when it
    // cannot be written: the log then stays in memory only.
    static bool OpenFile(const std::filesystem::path& dataDir);
    // Memory only, emptied. The state before any Open.
    static void OpenMemory();
    // Flushes and closes the file; later entries stay in memory only.
    static void Close();
    static bool IsFileOpen();
    static std::filesystem::path FilePath();

    static void Append(EventLogEntry entry);
    // Writes what is buffered to the file. The frame loop does it at the end
    // of every frame while a file is open.
    static void Flush();

    // The latest entries (at most MemoryCapacity), oldest first.
    static const std::deque<EventLogEntry>& Entries();
    static std::vector<EventLogEntry> EntriesOf(std::string_view service);
    // Entries appended since the last Open or Clear, dropped ones included.
    static int64_t Count();
    // Empties the memory (not the file).
    static void Clear();

    static std::string ToJsonLine(const EventLogEntry& entry);
    // Nothing, with the reason in `error`, when the line is not an entry.
    static std::optional<EventLogEntry> FromJsonLine(std::string_view line, std::string* error = nullptr);

    struct ReadResult {
        bool Found = false;
        std::vector<EventLogEntry> Entries;
        // "line N: reason" for each line that is not an entry; the others still read.
        std::vector<std::string> Errors;
    };
    static ReadResult ReadFile(const std::filesystem::path& file);

    // One readable line: Service.Call Name {key=value, ...} [detail=value, ...]
    static std::string Describe(const EventLogEntry& entry);

    // `heist --events`: prints the last run's log from dataDir, one numbered
    // entry a line, in order. Returns the process exit code: 0 when printed,
    // 1 when there is no log, 2 when some lines could not be read (the
    // readable ones are printed all the same).
    static int PrintLastRun(const std::filesystem::path& dataDir);
    static int PrintLastRun(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
};

} // namespace heist::sdks
