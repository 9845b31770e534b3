/*
 * Parses JSON text into a JsonValue and turns failures into a logged message and an empty result.
 * ParseFile checks the size, reads the whole file and hands it to Parse, which runs the parser
 * with a depth check and translates its exceptions. Fail and a successful Parse both update the
 * one string behind LastError.
 */
#include "engine/extras/Json.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& Last() {
    static std::string s;
    return s;
}

// Thrown out of the parser at the first array or object past the limit, so
// nothing deeper is ever built.
struct TooDeep {};

// The outermost container starts at depth 0, so 64 nested levels pass and the 65th throws.
bool LimitDepth(int depth, nlohmann::json::parse_event_t event, nlohmann::json& /*parsed*/) {
    // depth counts the containers around the one that starts.
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= Json::MaxDepth)
        throw TooDeep{};
    // Returning false would make the parser discard the element.
    return true;
}

// Line and column (1-based) of a byte offset.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return {line, col};
}

std::optional<JsonValue> Fail(std::string message) {
    Log::Error("{0}", message);
    Last() = std::move(message);
    return std::nullopt;
}

} // namespace

const std::string& Json::LastError() {
    return Last();
}

std::optional<JsonValue> Json::Parse(std::string_view text, std::string_view source) {
    std::string name = source.empty() ? std::string("<text>") : std::string(source);
    if (text.size() > MaxBytes)
        return Fail(fmt::format("JSON {0}: refused, {1} bytes is over the {2} byte limit", name, text.size(),
                                MaxBytes));
    auto document = std::make_shared<nlohmann::json>();
    // The parser's last two arguments make it throw on errors and reject comments as syntax
    // errors.
    try {
        *document = nlohmann::json::parse(text.begin(), text.end(), LimitDepth, true, false);
    } catch (const TooDeep&) {
        return Fail(fmt::format("JSON {0}: refused, nesting is deeper than {1}", name, MaxDepth));
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position is 1-based while LineColumn takes an offset; the test keeps 0
        // from wrapping around.
        auto [line, col] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        return Fail(fmt::format("JSON {0}: syntax error at line {1}, column {2} (byte {3}): {4}", name, line,
                                col, e.byte, e.what()));
    } catch (const std::exception& e) {
        // Catches the rest, such as a number too large for a double.
        return Fail(fmt::format("JSON {0}: {1}", name, e.what()));
    }
    Last().clear();
    return JsonValue::FromDocument(std::move(document));
}

std::optional<JsonValue> Json::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(fmt::format("JSON {0}: cannot open the file", path));
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return Fail(fmt::format("JSON {0}: cannot read the file", path));
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size_t(size) > MaxBytes)
        return Fail(
            fmt::format("JSON {0}: refused, {1} bytes is over the {2} byte limit", path, size, MaxBytes));
    in.seekg(0, std::ios::beg);
    std::string text(size_t(size), '\0');
    if (!in.read(text.data(), size)) return Fail(fmt::format("JSON {0}: cannot read the file", path));
    return Parse(text, path);
}

} // namespace engine
