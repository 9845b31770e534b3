/*
 * Turns level JSON into plans, or into a list of errors. A kind's accessor finds its content file,
 * reads it whole and hands the text to the parser and validator; errors come back in the result
 * and are logged once by the loader. The result is cached for the life of the process, so later
 * edits to a file are not seen.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::diamonddetector {

// Validation carries on past a bad value so that one load can report several mistakes. A parse
// error returns at once, since there is no document to walk.
LevelsLoad ReadLevelsText(const std::string& text, const std::string& source, int maxGems) {
    LevelsLoad out;
    auto parsed = engine::Json::Parse(text, source);
    if (!parsed) {
        out.Errors.push_back(engine::Json::LastError());
        return out;
    }
    engine::JsonValidator v(source);
    std::vector<LevelPlan> levels;
    for (const engine::JsonValue& l : v.RequireArray(*parsed, "levels", 1)) {
        LevelPlan level;
        level.Name = v.RequireString(l, "name", false);
        std::vector<engine::JsonValue> gems = v.RequireArray(l, "gems", 1);
        // A limit of 0 switches this check off. With a limit of 3, a level of four gems is
        // reported but its gems are still checked.
        if (maxGems > 0 && int(gems.size()) > maxGems)
            v.Fail(l, "gems",
                   fmt::format("at most {0} gems a level: the detector has {0} boundaries", maxGems));
        for (const engine::JsonValue& g : gems) {
            GemPlan gem;
            gem.Level = v.RequireInt(g, "level", 1, 9);
            std::string look = v.RequireString(g, "look", false);
            if (look == "diamond")
                gem.Look = GemLook::Diamond;
            else if (look == "ruby")
                gem.Look = GemLook::Ruby;
            else if (look == "emerald")
                gem.Look = GemLook::Emerald;
            else if (!look.empty())
                v.Fail(g, "look", "a look is \"diamond\", \"ruby\" or \"emerald\"");
            // A gem with an unknown look is added with the default Diamond; the recorded failure
            // discards the whole list below, so it never reaches a caller.
            level.Gems.push_back(gem);
        }
        levels.push_back(std::move(level));
    }
    if (!v.Ok()) {
        out.Errors = v.Errors();
        return out;
    }
    // Plans are handed over only once the validator is satisfied, so one bad level rejects the
    // file and Levels is never filled beside Errors.
    out.Levels = std::move(levels);
    return out;
}

LevelsLoad LoadLevelsFile(const std::string& path, int maxGems) {
    std::ifstream in(path);
    if (!in) {
        LevelsLoad out;
        out.Errors.push_back(fmt::format("{0}: cannot be read", path));
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ReadLevelsText(text.str(), path, maxGems);
}

namespace {
LevelsLoad LoadKind(const char* file, int maxGems) {
    std::string relative = std::string("minigames/DiamondDetector/levels/") + file;
    auto path = heist::services::FindContentFile(relative);
    LevelsLoad load;
    if (!path)
        load.Errors.push_back(relative + ": missing");
    else
        load = LoadLevelsFile(*path, maxGems);
    for (auto& e : load.Errors)
        engine::Log::Error("DiamondDetector levels: {0}", e);
    return load;
}
} // namespace

const LevelsLoad& DiamondDetectorLevels() {
    static LevelsLoad load = LoadKind("DiamondDetector.json", 0);
    return load;
}

const LevelsLoad& KrovaxLevels() {
    static LevelsLoad load = LoadKind("Krovax.json", VariantMaxGems);
    return load;
}

} // namespace heist::content::diamonddetector
