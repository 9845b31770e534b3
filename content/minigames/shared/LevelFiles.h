#pragma once
// Reading a minigame's level files, the same for each: a file's text (an
// error naming it when it cannot be read), its top JSON object (an error
// when it is not one), and a list that keeps every file that parses and
// says so when none does. Parse results carry Level (optional) and Errors;
// list results carry Levels and Errors. LoggedLevels finds the files in
// the content, loads the list and logs, under the minigame's name, each
// file that is missing or fails.
#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace heist::content::art {

// The level's top object; nothing, with the reason in `errors`, when the text is no JSON object.
inline std::optional<engine::JsonValue> ParseLevelObject(std::string_view text, std::string_view source,
                                                         std::vector<std::string>& errors) {
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        errors.push_back(engine::Json::LastError());
        return std::nullopt;
    }
    if (!doc->IsObject()) {
        engine::JsonValidator v{std::string(source)};
        v.Fail(*doc, "a level is a JSON object");
        errors = v.Errors();
        return std::nullopt;
    }
    return doc;
}

// The kind a level file names, looked up in a table of (name, kind) pairs.
template <class Kind, size_t N>
std::optional<Kind> KindNamed(const std::pair<const char*, Kind> (&names)[N], const std::string& name) {
    for (auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

template <class ParseResult, class Parse> ParseResult LoadLevelFile(const std::string& path, Parse parse) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

template <class ListResult, class Load>
ListResult LoadLevelList(const std::vector<std::string>& paths, Load load) {
    ListResult result;
    for (auto& path : paths) {
        auto parsed = load(path);
        if (!parsed.Ok()) {
            result.Errors.insert(result.Errors.end(), parsed.Errors.begin(), parsed.Errors.end());
            continue;
        }
        result.Levels.push_back(std::move(*parsed.Level));
    }
    if (result.Levels.empty()) result.Errors.push_back("the level list is empty: there is nothing to play");
    return result;
}

// LoadList(paths) gives a list result; its Levels are returned.
template <class LoadList>
auto LoggedLevels(std::string_view owner, const std::vector<std::string>& files, LoadList loadList) {
    std::vector<std::string> paths;
    for (auto& file : files) {
        if (auto path = heist::services::FindContentFile(file))
            paths.push_back(*path);
        else
            engine::Log::Error("{0}: the level file {1} is missing", owner, file);
    }
    auto loaded = loadList(paths);
    for (auto& e : loaded.Errors)
        engine::Log::Error("{0}: {1}", owner, e);
    return std::move(loaded.Levels);
}

// A minigame's authored level files, each loaded by `load` into a list result,
// logged as LoggedLevels does.
template <class ListResult, class Load>
auto LoadAuthoredLevels(const std::string& owner, const std::vector<std::string>& files, Load load) {
    return LoggedLevels(owner, files, [&](const std::vector<std::string>& paths) {
        return LoadLevelList<ListResult>(paths, load);
    });
}

} // namespace heist::content::art
