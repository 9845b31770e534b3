/*
 * Reads LaserCutter levels from JSON and checks them before anything is built from them. Levels()
 * goes through LevelFiles() once, hands each file's text to ParseLevel and keeps the plans that
 * pass. ParseLevel gathers as many errors as it can in one run instead of stopping at the first,
 * and returns a plan only when there are none.
 */
#include "content/minigames/LaserCutter/LaserCutterLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <sstream>

namespace heist::content::lasercutter {

namespace {

// Reads a point in wall coordinates, edges included: on a wall of 8 by 10 blocks of 0.5, (4, 5)
// passes and (4.1, 0) does not. The point is returned even after a failure so that parsing can go
// on. The wall must have been read first, as its size sets the limits.
engine::Vector2 Point(engine::JsonValidator& v, const engine::JsonValue& at, const LevelPlan& level) {
    engine::Vector2 p(float(v.RequireNumber(at, "x")), float(v.RequireNumber(at, "y")));
    if (p.x < 0 || p.y < 0 || p.x > level.Width() || p.y > level.Height())
        v.Fail(at, "the point lies outside the wall");
    return p;
}

} // namespace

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
    // The wall comes before the diamond, activators and cells because their range checks use its
    // columns, rows and block size.
    auto wall = v.RequireObject(*doc, "wall");
    if (wall.IsObject()) {
        level.Columns = v.RequireInt(wall, "columns", 1, 64);
        level.Rows = v.RequireInt(wall, "rows", 1, 64);
        level.BlockSize = float(v.RequireNumber(wall, "blockSize", 0.05, 4.0));
    }
    auto diamond = v.RequireObject(*doc, "diamond");
    if (diamond.IsObject()) level.Diamond = Point(v, diamond, level);
    for (auto& a : v.RequireArray(*doc, "activators", 1)) {
        if (!a.IsObject()) {
            v.Fail(a, "an activator is an object with x and y");
            continue;
        }
        level.Activators.push_back(Point(v, a, level));
    }
    level.ActivatedClipperCount = v.RequireInt(*doc, "activatedClipperCount", 1);
    // With 3 activators a count of 3 passes and 4 is refused. An empty list skips this check,
    // since it has already been reported above.
    if (!level.Activators.empty() && level.ActivatedClipperCount > int(level.Activators.size()))
        v.Fail(*doc, "activatedClipperCount",
               "is " + std::to_string(level.ActivatedClipperCount) + " but only " +
                   std::to_string(level.Activators.size()) +
                   " activators can fire: the level could never end");
    level.HoleDiameter = float(v.RequireNumber(*doc, "holeDiameter", 0.1, 10.0));
    for (auto& c : v.RequireArray(*doc, "vacuumCells")) {
        if (!c.IsObject()) {
            v.Fail(c, "a cell is an object with x and y");
            continue;
        }
        CellPlan cell{v.RequireInt(c, "x"), v.RequireInt(c, "y")};
        // Cells are indices, so unlike points the upper bound is excluded: 8 columns allow x from
        // 0 to 7.
        if (cell.X < 0 || cell.Y < 0 || cell.X >= level.Columns || cell.Y >= level.Rows)
            v.Fail(c, "the cell lies outside the " + std::to_string(level.Columns) + "x" +
                          std::to_string(level.Rows) + " grid");
        level.VacuumCells.push_back(cell);
    }
    level.LaserDevices = v.RequireInt(*doc, "laserDevices", 0, 8);
    // The range above starts at 0 so that too small a number gets this clearer message; what
    // passes in the end is 2 to 8.
    if (level.LaserDevices < LaserSkinCount)
        v.Fail(*doc, "laserDevices",
               "a laser device is needed for each of the " + std::to_string(LaserSkinCount) + " skins");
    result.Errors = v.Errors();
    // The plan is handed over only without errors, so Ok() also means that Errors is empty. Bad
    // points and cells stored along the way are dropped with it.
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/LaserCutter/levels/Level1.json",
        "minigames/LaserCutter/levels/Level2.json",
        "minigames/LaserCutter/levels/Level3.json",
    };
    return files;
}

// Loaded on the first call and kept for the rest of the run, so a file changed later is not seen.
// A refused file leaves no gap: without Level2, Level3 moves to index 1.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            std::ifstream in(path ? *path : std::string(), std::ios::binary);
            if (!path || !in) {
                engine::Log::Error("LaserCutter: the level file {0} is missing", file);
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            // The path is passed as the source so that errors can name the file.
            auto parsed = ParseLevel(text.str(), *path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("LaserCutter: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        if (out.empty()) engine::Log::Error("LaserCutter: no level loaded; the level list is empty");
        return out;
    }();
    return levels;
}

} // namespace heist::content::lasercutter
