#pragma once
// Reading a minigame's level files: a file's text handed to its parser (an
// unreadable file is an error naming it), and the whole list loaded once,
// each file that is missing or fails logged under the minigame's name and
// left out.
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::art {

// Result has Errors (a list of texts) and an optional Level; Parse(text, source) makes one.
template <class Result, class Parse> Result LoadLevelFile(const std::string& path, Parse parse) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Result result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

template <class Plan, class Load>
std::vector<Plan> LoadLevels(std::string_view owner, const std::vector<std::string>& files, Load load) {
    std::vector<Plan> out;
    for (auto& file : files) {
        auto path = heist::services::FindContentFile(file);
        if (!path) {
            engine::Log::Error("{0}: the level file {1} is missing", owner, file);
            continue;
        }
        auto parsed = load(*path);
        if (!parsed.Ok()) {
            for (auto& e : parsed.Errors)
                engine::Log::Error("{0}: {1}", owner, e);
            continue;
        }
        out.push_back(std::move(*parsed.Level));
    }
    return out;
}

} // namespace heist::content::art
