/*
 * Reads level files into plans and keeps them for the whole run of the program. Levels loads the
 * list of each form through LoadAll, which finds a file, reads it and hands the text to
 * ParseLevel. Parsing goes on past a bad value to gather more errors, and a plan comes out only
 * when there are none. A file that fails is logged and skipped, so a plan's index is its place
 * among the files that loaded.
 */
#include "content/minigames/DodgeThief/DodgeThiefLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "services/boot/ContentPath.h"

namespace heist::content::dodgethief {

namespace {

// A number pair [a, b] at `at`, or an error.
bool Pair(engine::JsonValidator& v, const engine::JsonValue& at, float& a, float& b) {
    if (!at.IsArray() || at.Size() != 2 || !at.At(0).IsNumber() || !at.At(1).IsNumber()) {
        v.Fail(at, "is a pair of numbers");
        return false;
    }
    a = float(at.At(0).AsNumber());
    b = float(at.At(1).AsNumber());
    return true;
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
    std::string type = v.RequireString(*doc, "type", false);
    if (type == "vertical")
        level.Type = DT::LevelType::Vertical;
    else if (type != "horizontal" && !type.empty())
        v.Fail(*doc, "type", "is not horizontal or vertical");
    level.Finish = float(v.RequireNumber(*doc, "finish", 4, 200));
    float last = 0;
    for (auto& o : v.RequireArray(*doc, "obstacles", 1)) {
        ObstaclePlan plan;
        // The finish is read before the obstacles because it bounds them: with a finish of 40, an
        // obstacle may lie from 4 to 37.
        plan.At = float(v.RequireNumber(o, "at", 4, level.Finish - 3));
        // The gap has to exceed 4: after an obstacle at 12, one at 16 fails and one at 16.5
        // passes. As last starts at 0, the first obstacle must lie beyond 4.
        if (plan.At <= last + 4) v.Fail(o, "at", "obstacles go in order along the way, at least 4 apart");
        last = plan.At;
        for (auto& beam : v.RequireArray(o, "beams", 1)) {
            if (!beam.IsNumber()) {
                v.Fail(beam, "a beam is a number");
                continue;
            }
            plan.Beams.push_back(float(beam.AsNumber()));
        }
        for (auto& band : v.RequireArray(o, "safe", 1)) {
            BandPlan b;
            if (!Pair(v, band, b.From, b.To)) continue;
            if (b.To <= b.From) v.Fail(band, "a safe band ends above where it begins");
            // The beams are read before the bands so that this check can see them. For a band from
            // 1.5 to 2.1, a beam at 1.3 or 2.3 fails and one at 1.0 passes.
            for (float beam : plan.Beams)
                if (beam > b.From - 0.3f && beam < b.To + 0.3f)
                    v.Fail(band, "a safe band keeps 0.3 clear of every beam");
            plan.Safe.push_back(b);
        }
        auto drags = v.RequireArray(o, "solution", LimbCount);
        if (drags.size() > size_t(LimbCount))
            v.Fail(o, "solution", "has one drag for each of the four limbs");
        // Stopping at four keeps a longer list, already an error, from writing past the Solution
        // array.
        for (size_t i = 0; i < drags.size() && i < size_t(LimbCount); ++i)
            Pair(v, drags[i], plan.Solution[i].x, plan.Solution[i].y);
        level.Obstacles.push_back(std::move(plan));
    }
    result.Errors = v.Errors();
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

LevelParseResult LoadLevelFile(const std::string& path) {
    auto text = engine::File::ReadAllText(path);
    if (!text) {
        LevelParseResult result;
        result.Errors.push_back(path + ": cannot be read");
        return result;
    }
    return ParseLevel(*text, path);
}

const std::vector<std::string>& LevelFiles(DT::LevelType type) {
    static const std::vector<std::string> runs = {"minigames/DodgeThief/levels/Run1.json",
                                                  "minigames/DodgeThief/levels/Run2.json"};
    static const std::vector<std::string> slides = {"minigames/DodgeThief/levels/Slide1.json",
                                                    "minigames/DodgeThief/levels/Slide2.json"};
    return type == DT::LevelType::Vertical ? slides : runs;
}

namespace {
std::vector<LevelPlan> LoadAll(DT::LevelType type) {
    std::vector<LevelPlan> out;
    for (auto& file : LevelFiles(type)) {
        auto path = heist::services::FindContentFile(file);
        if (!path) {
            engine::Log::Error("DodgeThief: the level file {0} is missing", file);
            continue;
        }
        auto parsed = LoadLevelFile(*path);
        if (!parsed.Ok()) {
            for (auto& e : parsed.Errors)
                engine::Log::Error("DodgeThief: {0}", e);
            continue;
        }
        // The two forms lay the way along different axes, so a level of the other form must not
        // enter this list.
        if (parsed.Level->Type != type) {
            engine::Log::Error("DodgeThief: {0}: type: is not the form of its list", file);
            continue;
        }
        out.push_back(std::move(*parsed.Level));
    }
    return out;
}
} // namespace

const std::vector<LevelPlan>& Levels(DT::LevelType type) {
    // Both lists load on the first call, whichever form it asks for, and are not changed
    // afterwards, so pointers into them, such as the scripted player's plan, stay valid.
    static const std::vector<LevelPlan> runs = LoadAll(DT::LevelType::Horizontal);
    static const std::vector<LevelPlan> slides = LoadAll(DT::LevelType::Vertical);
    return type == DT::LevelType::Vertical ? slides : runs;
}

} // namespace heist::content::dodgethief
