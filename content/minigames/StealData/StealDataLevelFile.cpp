#include "content/minigames/StealData/StealDataLevelFile.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <fstream>
#include <sstream>

namespace heist::content::stealdata {

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    level.Units = v.RequireInt(*doc, "units", 1, MaxUnits);
    // A unit of no time would end the level at the first touch; one of minutes never.
    level.UnitSeconds = float(v.RequireNumber(*doc, "unitSeconds", 0.05, 30.0));
    level.LookingDuration = float(v.RequireNumber(*doc, "lookingDuration", 0.0, 10.0));
    level.MinSafeDelay = float(v.RequireNumber(*doc, "minSafeDelay", 0.0, 30.0));
    level.MinWarningDelay = float(v.RequireNumber(*doc, "minWarningDelay", 0.0, 30.0));
    level.Seed = std::uint32_t(v.RequireInt(*doc, "seed", 0));
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevel(text.str(), path);
}

LevelListResult LoadLevelList(const std::vector<std::string>& paths) {
    LevelListResult result;
    for (auto& path : paths) {
        auto parsed = LoadLevelFile(path);
        if (!parsed.Ok()) {
            result.Errors.insert(result.Errors.end(), parsed.Errors.begin(), parsed.Errors.end());
            continue;
        }
        result.Levels.push_back(std::move(*parsed.Level));
    }
    if (result.Levels.empty()) result.Errors.push_back("the level list is empty: there is nothing to play");
    return result;
}

} // namespace heist::content::stealdata
