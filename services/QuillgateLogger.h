#pragma once
// The services SDK's log utility. Every line goes to the engine log in one of
// two shapes: "Quillgate -> {0}" (message) or "Quillgate - {0} -> {1}" (label,
// message). Formats use the composite placeholders {0}, {1} and are applied in
// the invariant culture before the line is shaped. The labelled error forms
// write at information level, as the SDK always has; the unlabelled ones at
// error level.
#include "engine/text/TextArg.h"

#include <initializer_list>
#include <string_view>

namespace Tesselark::Quillgate {

class QuillgateLogger {
public:
    using Args = std::initializer_list<engine::TextArg>;

    static void Log(std::string_view message);
    static void LogFormat(std::string_view format, Args args);
    static void Log(std::string_view label, std::string_view message);
    static void LogFormat(std::string_view label, std::string_view format, Args args);

    static void LogError(std::string_view message);
    static void LogErrorFormat(std::string_view format, Args args);
    static void LogError(std::string_view label, std::string_view message);
    static void LogErrorFormat(std::string_view label, std::string_view format, Args args);
};

} // namespace Tesselark::Quillgate
