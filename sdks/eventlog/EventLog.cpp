/*
 * Records service calls as entries in a bounded in-memory list and, while a file is open, as one
 * JSON object per line on disk. OpenFile or OpenMemory starts a fresh log, Append feeds both
 * places, and a hook flushes the file once a frame. When writing fails, the file is given up and
 * the memory list carries on. The reading half turns such lines back into entries and prints them
 * for a person, without touching the live state.
 */
#include "sdks/eventlog/EventLog.h"

#include "engine/log/Log.h"
#include "engine/time/Engine.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace heist::sdks {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* FlushHookName = "heist.sdks.eventlog.flush";

// Count includes entries that have since been dropped from Memory, so it can exceed the list's
// size. Path is kept after a write failure for the error message, while FileOpen says whether the
// file is in use.
struct State {
    std::deque<EventLogEntry> Memory;
    int64_t Count = 0;
    std::ofstream File;
    fs::path Path;
    bool FileOpen = false;
    bool WriteFailureReported = false;
};

State& S() {
    static State state;
    return state;
}

// Returns the first match; the pointer leads into the given fields and lasts only as long as they
// do.
const EventLogValue* FindField(const EventLogFields& fields, std::string_view key) {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

Json ToJson(const EventLogValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, double>) {
                // JSON has no infinities: they are written as text so the line still reads back.
                if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
                return v;
            } else
                return v;
        },
        value);
}

std::optional<EventLogValue> FromJson(const Json& j) {
    if (j.is_null()) return EventLogValue{};
    if (j.is_boolean()) return EventLogValue{j.get<bool>()};
    if (j.is_number_integer()) {
        // The parser holds non-negative integers as unsigned. Anything above 9223372036854775807
        // is refused here, as it would turn negative when read as int64_t.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
        return EventLogValue{j.get<int64_t>()};
    }
    // A whole double is written with its fraction, as 2.0, so it comes back as a double and not as
    // an integer. An infinity, written as text, comes back as text.
    if (j.is_number_float()) return EventLogValue{j.get<double>()};
    if (j.is_string()) return EventLogValue{j.get<std::string>()};
    return std::nullopt;
}

Json FieldsToJson(const EventLogFields& fields) {
    // The ordered JSON type keeps the fields in the order they were added. A repeated key
    // overwrites the earlier value in its place.
    Json o = Json::object();
    for (auto& [k, v] : fields)
        o[k] = ToJson(v);
    return o;
}

bool FieldsFromJson(const Json& j, EventLogFields& out, std::string& error, const char* what) {
    if (!j.is_object()) {
        error = std::string("\"") + what + "\" is not an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto v = FromJson(it.value());
        if (!v) {
            error = std::string("\"") + what + "." + it.key() + "\" is not a plain value";
            return false;
        }
        // Fields are appended as they are read, so after a failure the output may be partly
        // filled; FromJsonLine then discards the whole entry.
        out.emplace_back(it.key(), std::move(*v));
    }
    return true;
}

// Strings come out quoted and escaped, which keeps the text "true" distinct from the bool true.
// Doubles pass through ToJson so that non-finite ones print as their quoted names.
std::string ValueText(const EventLogValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return "null";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<V, double>)
                return ToJson(EventLogValue{v}).dump();
            else
                return Json(v).dump();
        },
        value);
}

std::string FieldsText(const EventLogFields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        if (!out.empty()) out += ", ";
        out += k;
        out += '=';
        out += ValueText(v);
    }
    return out;
}

void ReportWriteFailure(const char* what) {
    auto& s = S();
    // One report per opened log; OpenFile and OpenMemory arm it again.
    if (s.WriteFailureReported) return;
    s.WriteFailureReported = true;
    engine::Log::Error("EventLog: {0} \"{1}\"; the event log goes on in memory only", what, s.Path.string());
}

} // namespace

const EventLogValue* EventLogEntry::Parameter(std::string_view key) const {
    return FindField(Parameters, key);
}
const EventLogValue* EventLogEntry::Detail(std::string_view key) const {
    return FindField(Details, key);
}

bool EventLog::OpenFile(const fs::path& dataDir) {
    // An earlier log must be flushed and closed before its file can be renamed below, and before
    // the counters are reset.
    Close();
    auto& s = S();
    s.Memory.clear();
    s.Count = 0;
    s.WriteFailureReported = false;
    std::error_code ec;
    // An error here is not handled on its own, because a missing directory makes the open below
    // fail and be reported.
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    s.Path = dataDir / FileName;
    if (fs::exists(s.Path, ec)) {
        // Renaming replaces the log kept from the run before, so one older run is held. If it
        // fails, the open below still empties the current file.
        fs::rename(s.Path, dataDir / PreviousFileName, ec);
        if (ec) engine::Log::Warning("EventLog: could not keep the last run's log: {0}", ec.message());
    }
    s.File.open(s.Path, std::ios::binary | std::ios::trunc);
    if (!s.File) {
        ReportWriteFailure("cannot write");
        // A new stream drops the error state. Append goes on working in memory although the caller
        // gets false.
        s.File = std::ofstream();
        return false;
    }
    s.FileOpen = true;
    // Buffered lines reach the disk once a frame; a crash loses at most that frame's.
    engine::Engine::AddHook(
        engine::FramePhase::Destroy, FlushHookName, [] { EventLog::Flush(); }, 1000);
    return true;
}

void EventLog::OpenMemory() {
    Close();
    auto& s = S();
    s.Memory.clear();
    s.Count = 0;
    s.Path.clear();
    s.WriteFailureReported = false;
}

void EventLog::Close() {
    auto& s = S();
    if (!s.FileOpen) return;
    // Flush may find an error and close the file itself. The second close then does no more than
    // set the stream's fail bit, which the fresh stream below clears.
    Flush();
    s.File.close();
    s.File = std::ofstream();
    s.FileOpen = false;
    engine::Engine::RemoveHook(engine::FramePhase::Destroy, FlushHookName);
}

bool EventLog::IsFileOpen() {
    return S().FileOpen;
}
fs::path EventLog::FilePath() {
    return S().FileOpen ? S().Path : fs::path();
}

void EventLog::Append(EventLogEntry entry) {
    auto& s = S();
    ++s.Count;
    if (s.FileOpen) {
        // The line is built before the entry is moved into Memory at the end. It may only reach
        // the stream's buffer here, so a disk error can first show up in Flush.
        s.File << ToJsonLine(entry) << '\n';
        if (!s.File) {
            ReportWriteFailure("cannot write");
            s.File.close();
            s.FileOpen = false;
        }
    }
    // The oldest entry leaves before the new one is added, which keeps the list within
    // MemoryCapacity.
    if (s.Memory.size() >= MemoryCapacity) s.Memory.pop_front();
    s.Memory.push_back(std::move(entry));
}

void EventLog::Flush() {
    auto& s = S();
    if (!s.FileOpen) return;
    s.File.flush();
    if (!s.File) {
        ReportWriteFailure("cannot write");
        s.File.close();
        s.FileOpen = false;
    }
}

const std::deque<EventLogEntry>& EventLog::Entries() {
    return S().Memory;
}

std::vector<EventLogEntry> EventLog::EntriesOf(std::string_view service) {
    std::vector<EventLogEntry> out;
    for (auto& e : S().Memory)
        if (e.Service == service) out.push_back(e);
    return out;
}

int64_t EventLog::Count() {
    return S().Count;
}

void EventLog::Clear() {
    // The file keeps its lines; only the memory list and the counter start over.
    S().Memory.clear();
    S().Count = 0;
}

// Empty parts are left out, and FromJsonLine reads a missing part as empty. Line breaks inside
// texts are escaped by the JSON writer, so an entry always fills exactly one line, as ReadFile
// expects.
std::string EventLog::ToJsonLine(const EventLogEntry& entry) {
    Json j = Json::object();
    j["service"] = entry.Service;
    j["call"] = entry.Call;
    if (!entry.Name.empty()) j["name"] = entry.Name;
    if (!entry.Parameters.empty()) j["params"] = FieldsToJson(entry.Parameters);
    if (!entry.Details.empty()) j["details"] = FieldsToJson(entry.Details);
    // Invalid UTF-8 from a caller is replaced rather than refused: the line must still be written.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<EventLogEntry> EventLog::FromJsonLine(std::string_view line, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<EventLogEntry> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    Json j = Json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    EventLogEntry e;
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = j.find(key);
        // A missing key is accepted only when it is optional: {"service":"A","call":"B"} gives an
        // entry with an empty name, while {"service":"A"} fails with the "call" message.
        if (it == j.end()) return !required;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text("service", e.Service, true) || e.Service.empty()) return fail("no \"service\" text");
    if (!text("call", e.Call, true) || e.Call.empty()) return fail("no \"call\" text");
    if (!text("name", e.Name, false)) return fail("\"name\" is not a text");
    if (auto it = j.find("params"); it != j.end() && !FieldsFromJson(*it, e.Parameters, why, "params"))
        return fail(why);
    if (auto it = j.find("details"); it != j.end() && !FieldsFromJson(*it, e.Details, why, "details"))
        return fail(why);
    return e;
}

EventLog::ReadResult EventLog::ReadFile(const fs::path& file) {
    ReadResult r;
    std::ifstream in(file, std::ios::binary);
    if (!in) return r;
    r.Found = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are skipped but counted, so the number in an error matches what a text
        // editor shows. A bad line does not stop the reading.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string why;
        if (auto e = FromJsonLine(line, &why))
            r.Entries.push_back(std::move(*e));
        else
            r.Errors.push_back("line " + std::to_string(number) + ": " + why);
    }
    return r;
}

std::string EventLog::Describe(const EventLogEntry& entry) {
    // An entry with a name and one detail reads like: Attribution.Start Main
    // [environment="sandbox"].
    std::string out = entry.Service + "." + entry.Call;
    if (!entry.Name.empty()) out += " " + entry.Name;
    if (!entry.Parameters.empty()) out += " {" + FieldsText(entry.Parameters) + "}";
    if (!entry.Details.empty()) out += " [" + FieldsText(entry.Details) + "]";
    return out;
}

int EventLog::PrintLastRun(const fs::path& dataDir) {
    return PrintLastRun(dataDir, std::cout, std::cerr);
}

int EventLog::PrintLastRun(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    // This is the file OpenFile moves aside, so the last run is found here only before this run
    // opens its own log in the same directory.
    fs::path file = dataDir / FileName;
    ReadResult r = ReadFile(file);
    if (!r.Found) {
        err << "heist: no event log at " << file.string() << " (run the game once first)\n";
        return 1;
    }
    size_t n = 0;
    // These numbers count the readable entries, whereas the errors below name lines of the file.
    for (auto& e : r.Entries)
        out << ++n << "  " << Describe(e) << '\n';
    if (r.Entries.empty()) out << "(the last run logged no events)\n";
    for (auto& e : r.Errors)
        err << "heist: " << file.string() << ", " << e << '\n';
    // The result is 0 when every line was readable, 1 when the file could not be opened and 2 when
    // some lines were bad, even though the good ones were printed.
    return r.Errors.empty() ? 0 : 2;
}

} // namespace heist::sdks
