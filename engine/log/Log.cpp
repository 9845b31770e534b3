/*
 * Passes each line first to the innermost capture, whatever its level, and then, if the level is
 * high enough, to one shared spdlog logger that writes to stderr and to an optional file. Captures
 * form a stack through their previous pointers, and the state mutex guards its top. The shared
 * objects are function-local statics, built on first use.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {

std::mutex& StateMutex() {
    static std::mutex m;
    return m;
}
LogCapture*& CurrentCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}
std::atomic<LogLevel> g_level{LogLevel::Info};

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("heist", sink);
        l->set_pattern("[%l] %v");
        // Lets everything through, which leaves the level check in Write as the only filter.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return logger;
}
std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text, const LogContext* context) {
    {
        // Held while the record is added, so the capture cannot finish its destructor in between.
        // The capture's own mutex is taken inside this one, and that order must be kept.
        std::lock_guard lock(StateMutex());
        if (auto* capture = CurrentCapture())
            capture->Add({level, std::string(text), context ? context->Name : std::string()});
    }
    if (level < g_level.load()) return;
    // The text goes in as an argument, never as the format, so braces in it are printed as they
    // are.
    if (context && !context->Name.empty())
        Logger()->log(ToSpd(level), "{} ({})", text, context->Name);
    else
        Logger()->log(ToSpd(level), "{}", text);
    // Warnings and errors reach the file at once, even if the process ends soon after.
    if (level >= LogLevel::Warning) Logger()->flush();
}

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::Level() {
    return g_level;
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(StateMutex());
    auto& sinks = Logger()->sinks();
    // The old sink is taken out before the new one is opened, so a failed open leaves console
    // output only.
    if (FileSink()) {
        std::erase(sinks, FileSink());
        FileSink().reset();
    }
    if (path.empty()) return;
    try {
        // The second argument truncates an existing file.
        FileSink() = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        FileSink()->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        sinks.push_back(FileSink());
    } catch (const std::exception& e) {
        Logger()->warn("log file {} could not be opened: {}", path, e.what());
    }
}

LogCapture::LogCapture() {
    std::lock_guard lock(StateMutex());
    _previous = CurrentCapture();
    CurrentCapture() = this;
}

LogCapture::~LogCapture() {
    // Restores the capture that was active before, which works only if captures are destroyed in
    // reverse order of creation.
    std::lock_guard lock(StateMutex());
    CurrentCapture() = _previous;
}

void LogCapture::Add(LogRecord record) {
    std::lock_guard lock(_mutex);
    _records.push_back(std::move(record));
}

std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(_mutex);
    // The level must match exactly; an error does not satisfy a search for a warning.
    for (auto& r : _records)
        if (r.Level == level && r.Text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& r : _records)
        if (r.Text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

} // namespace engine
