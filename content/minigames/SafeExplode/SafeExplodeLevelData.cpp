/*
 * Reads level JSON into checked LevelPlan values and keeps the ones that load. ParseLevel gathers
 * field errors in one validator and hands out a plan only when there are none. Levels runs it once
 * over the listed files, logs what fails and goes on with the next. Inside ParseLevel the slab has
 * to be read before anything else with a position, because points and the cup are checked against
 * its width and height.
 */
#include "content/minigames/SafeExplode/SafeExplodeLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <sstream>

namespace heist::content::safeexplode {

namespace {

// The dig path may run a little below the slab, into the cup.
constexpr float BelowSlab = 2.0f;

// A failed check is recorded and a point is still returned, so parsing goes on and one run reports
// several errors.
engine::Vector2 Point(engine::JsonValidator& v, const engine::JsonValue& at, const LevelPlan& level,
                      float below = 0.0f) {
    if (!at.IsObject()) {
        v.Fail(at, "a point is an object with x and y");
        return {};
    }
    engine::Vector2 p(float(v.RequireNumber(at, "x")), float(v.RequireNumber(at, "y")));
    // The slab's edges count as on it. With 10 columns and 24 rows of 0.5 the slab is 5 by 12: a
    // dig point at y -1.5 passes with below at 2, while a ball there is refused.
    if (p.x < 0 || p.x > level.Width() || p.y < -below || p.y > level.Height())
        v.Fail(at, "the point lies off the slab");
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
    auto slab = v.RequireObject(*doc, "slab");
    if (slab.IsObject()) {
        level.Columns = v.RequireInt(slab, "columns", 2, 64);
        level.Rows = v.RequireInt(slab, "rows", 2, 128);
        level.BlockSize = float(v.RequireNumber(slab, "blockSize", 0.1, 4.0));
    }
    for (auto& p : v.RequireArray(*doc, "pockets")) {
        PocketPlan pocket;
        pocket.At = Point(v, p, level);
        if (p.IsObject()) pocket.Diameter = float(v.RequireNumber(p, "diameter", 0.2, 10.0));
        level.Pockets.push_back(pocket);
    }
    for (auto& b : v.RequireArray(*doc, "collected", 1))
        level.Collected.push_back(Point(v, b, level));
    for (auto& b : v.RequireArray(*doc, "plain"))
        level.Plain.push_back(Point(v, b, level));
    level.CupX = float(v.RequireNumber(*doc, "cupX", 0.0, level.Width()));
    if (doc->Has("hazard")) {
        auto hazard = v.RequireObject(*doc, "hazard");
        if (hazard.IsObject()) {
            HazardPlan h;
            h.At = Point(v, hazard, level);
            h.Size = engine::Vector2(float(v.RequireNumber(hazard, "w", 0.1, 20.0)),
                                     float(v.RequireNumber(hazard, "h", 0.1, 20.0)));
            level.Hazard = h;
        }
    }
    for (auto& y : v.RequireArray(*doc, "cameraSteps")) {
        if (!y.IsNumber()) {
            v.Fail(y, "a camera step is a height");
            continue;
        }
        level.CameraSteps.push_back(float(y.AsNumber()));
    }
    // Two points at least, so the path has a leg to follow and its last point can be read without
    // a check.
    for (auto& p : v.RequireArray(*doc, "dig", 2))
        level.Dig.push_back(Point(v, p, level, BelowSlab));
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

// The order here is the order of play.
const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/SafeExplode/levels/Level1.json",
        "minigames/SafeExplode/levels/Level2.json",
        "minigames/SafeExplode/levels/Level3.json",
    };
    return files;
}

const std::vector<LevelPlan>& Levels() {
    // Filled on the first call and unchanged afterwards, so pointers into the list stay valid; the
    // scripted player keeps one. A file that fails is left out and the later ones move up: if the
    // second is refused, the third takes index 1 and is named as level 2.
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            std::ifstream in(path ? *path : std::string(), std::ios::binary);
            if (!path || !in) {
                engine::Log::Error("SafeExplode: the level file {0} is missing", file);
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            auto parsed = ParseLevel(text.str(), *path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("SafeExplode: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        if (out.empty()) engine::Log::Error("SafeExplode: no level loaded; the level list is empty");
        return out;
    }();
    return levels;
}

} // namespace heist::content::safeexplode
