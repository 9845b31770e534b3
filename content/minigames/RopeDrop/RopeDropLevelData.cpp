/*
 * Reads level JSON into plans and gathers what is wrong with it instead of stopping at the first
 * bad field. Levels() runs the listed files through LoadLevelFile and ParseLevel once and keeps
 * the outcome. The templates build from that list, and the scripted player finds its release
 * heights in it by position.
 */
#include "content/minigames/RopeDrop/RopeDropLevelData.h"

#include "content/minigames/RopeDrop/RopeDropTemplates.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

namespace heist::content::ropedrop {

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    level.WallZ = float(v.RequireNumber(*doc, "wallZ"));
    if (v.Ok() && level.WallZ != 0.0f) v.Fail(*doc, "wallZ", "the wall stands at z = 0");
    level.RoofY = float(v.RequireNumber(*doc, "roofY", -1000, 1000));
    level.GroundY = float(v.RequireNumber(*doc, "groundY", -1000, 1000));
    level.StartY = float(v.RequireNumber(*doc, "startY", -1000, 1000));
    // Both comparisons are strict: with the foot at 0 and the roof at 100, a start of 0 or 100 is
    // refused. Once a field has failed, Ok() skips the check, as the heights may not be real
    // values then.
    if (v.Ok() && !(level.GroundY < level.StartY && level.StartY < level.RoofY))
        v.Fail(*doc, "startY", "the thief starts between the foot of the wall and its roof");
    auto onTheWall = [&](const engine::JsonValue& at, std::string_view key, float y) {
        if (v.Ok() && !(level.GroundY < y && y < level.StartY))
            v.Fail(at, key, "lies off the wall below the thief");
    };
    for (auto& o : v.RequireArray(*doc, "obstacles", 1)) {
        float y = float(v.RequireNumber(o, "y", -1000, 1000));
        onTheWall(o, "y", y);
        level.Obstacles.push_back(y);
    }
    for (auto& c : v.RequireArray(*doc, "coins")) {
        CoinPlan coin;
        coin.Y = float(v.RequireNumber(c, "y", -1000, 1000));
        coin.Z = float(v.RequireNumber(c, "z", -15, 0));
        onTheWall(c, "y", coin.Y);
        level.Coins.push_back(coin);
    }
    for (auto& r : v.RequireArray(*doc, "releaseAt")) {
        if (!r.IsNumber()) {
            v.Fail(r, "a release height is a number");
            continue;
        }
        // Neither range nor order is checked. The script uses the heights in file order, so they
        // should descend: after 40, a 60 would lift the finger one step after the next press.
        level.ReleaseAt.push_back(float(r.AsNumber()));
    }
    for (auto& e : v.Errors())
        result.Errors.push_back(e);
    // A single error drops the whole level, however much of it was read.
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    return art::LoadLevelFile<LevelParseResult>(path, ParseLevel);
}

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/RopeDrop/levels/Level1.json",
        "minigames/RopeDrop/levels/Level2.json",
    };
    return files;
}

LevelListResult LoadLevelList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<LevelListResult>(paths, LoadLevelFile);
}

const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = art::LoggedLevels(Owner, LevelFiles(), LoadLevelList);
    return levels;
}

} // namespace heist::content::ropedrop
