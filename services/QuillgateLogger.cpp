/*
 * Shapes the SDK's log lines and writes them to the engine log. A call with a format first has its
 * placeholders filled by Apply, and the finished text then goes through the same helper as a plain
 * message, Plain without a label or Labelled with one. Nothing is stored between calls, so order
 * does not matter.
 */
#include "services/QuillgateLogger.h"

#include "engine/log/Log.h"
#include "engine/text/Text.h"

#include <span>

namespace Tesselark::Quillgate {
namespace {

// Returns an owned string, because the argument list lives only as long as the caller's
// expression.
std::string Apply(std::string_view format, QuillgateLogger::Args args) {
    return engine::Text::FormatArgs(format, std::span<const engine::TextArg>(args.begin(), args.size()));
}

void Plain(engine::LogLevel level, std::string_view message) {
    engine::Log::Write(level, engine::Text::Format("Quillgate -> {0}", message));
}

// Label "Ads", format "{0} of {1}" and arguments 1 and 3 come out as "Quillgate - Ads -> 1 of 3".
void Labelled(engine::LogLevel level, std::string_view label, std::string_view message) {
    engine::Log::Write(level, engine::Text::Format("Quillgate - {0} -> {1}", label, message));
}

} // namespace

void QuillgateLogger::Log(std::string_view message) {
    Plain(engine::LogLevel::Info, message);
}
void QuillgateLogger::LogFormat(std::string_view format, Args args) {
    Plain(engine::LogLevel::Info, Apply(format, args));
}
void QuillgateLogger::Log(std::string_view label, std::string_view message) {
    Labelled(engine::LogLevel::Info, label, message);
}
void QuillgateLogger::LogFormat(std::string_view label, std::string_view format, Args args) {
    Labelled(engine::LogLevel::Info, label, Apply(format, args));
}

void QuillgateLogger::LogError(std::string_view message) {
    Plain(engine::LogLevel::Error, message);
}
void QuillgateLogger::LogErrorFormat(std::string_view format, Args args) {
    Plain(engine::LogLevel::Error, Apply(format, args));
}
void QuillgateLogger::LogError(std::string_view label, std::string_view message) {
    Labelled(engine::LogLevel::Info, label, message);
}
void QuillgateLogger::LogErrorFormat(std::string_view label, std::string_view format, Args args) {
    Labelled(engine::LogLevel::Info, label, Apply(format, args));
}

} // namespace Tesselark::Quillgate
