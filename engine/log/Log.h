#pragma once
// Logging for the whole house. Formats use fmt's positional syntax ("{0}");
// a lone text is written as it is, never parsed as a format, and a format
// error never escapes: the raw format is logged with a note instead.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// What a log line is about (an object's name, a subsystem), shown in brackets.
struct LogContext {
    std::string Name;
};

struct LogRecord {
    LogLevel Level;
    std::string Text;
    std::string Context;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text, const LogContext* context = nullptr);

    // Lines below this level are not written to the sinks (captures still see them).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Adds a file sink beside the console one; an empty path removes it.
    static void SetFile(const std::string& path);

#define HEIST_LOG_LEVEL_FN(Fn, Lvl)                                                                          \
    static void Fn(std::string_view text) {                                                                  \
        Write(LogLevel::Lvl, text);                                                                          \
    }                                                                                                        \
    static void Fn(const LogContext& ctx, std::string_view text) {                                           \
        Write(LogLevel::Lvl, text, &ctx);                                                                    \
    }                                                                                                        \
    template <class A0, class... A>                                                                          \
    static void Fn(std::string_view format, const A0& a0, const A&... args) {                                \
        Write(LogLevel::Lvl, Format(format, a0, args...));                                                   \
    }                                                                                                        \
    template <class A0, class... A>                                                                          \
    static void Fn(const LogContext& ctx, std::string_view format, const A0& a0, const A&... args) {         \
        Write(LogLevel::Lvl, Format(format, a0, args...), &ctx);                                             \
    }
    HEIST_LOG_LEVEL_FN(Debug, Debug)
    HEIST_LOG_LEVEL_FN(Info, Info)
    HEIST_LOG_LEVEL_FN(Warning, Warning)
    HEIST_LOG_LEVEL_FN(Error, Error)
#undef HEIST_LOG_LEVEL_FN

    template <class... A> static std::string Format(std::string_view format, const A&... args) {
        try {
            return fmt::vformat(fmt::string_view(format.data(), format.size()),
                                fmt::make_format_args(args...));
        } catch (const std::exception& e) {
            return std::string(format) + " [format error: " + e.what() + "]";
        }
    }
};

// Records every line written while it lives (innermost capture only), for tests
// that assert the system's fixed log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(LogRecord record);
    mutable std::mutex _mutex;
    std::vector<LogRecord> _records;
    LogCapture* _previous = nullptr;
};

} // namespace engine
