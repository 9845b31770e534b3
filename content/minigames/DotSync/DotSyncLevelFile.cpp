/*
 * Turns level text into a LevelPlan in two passes: the first reads each slot and swipe by itself,
 * the second checks what depends on the whole level, such as unique ids and neighbours that exist.
 * Both passes write to one validator and go on after a fault, so an author sees many errors at
 * once. A plan is handed out only when that list is empty. The two Check functions at the end work
 * on a finished plan and only report.
 */
#include "content/minigames/DotSync/DotSyncLevelFile.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <sstream>

namespace heist::content::dotsync {

namespace {

using DotSync::Direction;
using DotSync::DotColor;
using engine::JsonValue;

// A missing key means None and is no error; a name that does not parse is reported and also read
// as None, so that reading can go on.
DotColor ReadColor(engine::JsonValidator& v, const JsonValue& o, std::string_view key) {
    if (!o.Has(key)) return DotColor::None;
    std::string name = v.RequireString(o, key);
    auto color = DotSync::ParseDotColor(name);
    if (!color) {
        v.Fail(o, key, fmt::format("\"{0}\" is not None, Red or Green", name));
        return DotColor::None;
    }
    return *color;
}

Direction ReadWay(engine::JsonValidator& v, const JsonValue& at, const std::string& name) {
    auto way = DotSync::ParseDirection(name);
    // Default stands for no swipe, so it is refused even if the parser knows its name.
    if (!way || *way == Direction::Default) {
        v.Fail(at, fmt::format("\"{0}\" is not a swipe (Up, Down, Right, Left, UpRight, UpLeft, DownRight, "
                               "DownLeft)",
                               name));
        return Direction::Default;
    }
    return *way;
}

SlotPlan ReadSlot(engine::JsonValidator& v, const JsonValue& o) {
    SlotPlan s;
    s.Id = v.RequireString(o, "id", false);
    auto at = v.RequireArray(o, "at", 2);
    // Both numbers are checked before the casts; a point that fails stays at its default position.
    // A missing "at" is left to RequireArray, and the branch below reports only one that is
    // present but malformed.
    if (at.size() == 2 && at[0].IsNumber() && at[1].IsNumber() && std::isfinite(at[0].AsNumber()) &&
        std::isfinite(at[1].AsNumber())) {
        s.At = engine::Vector2(float(at[0].AsNumber()), float(at[1].AsNumber()));
        // The limits themselves are allowed: x = 1.3 passes and x = 1.31 is refused. The
        // comparison is made in float, after the cast, to match the float limits.
        if (std::fabs(s.At.x) > BoardHalfWidth || std::fabs(s.At.y) > BoardHalfHeight)
            v.Fail(o, "at",
                   fmt::format("({0}, {1}) is off the board (|x| <= {2}, |y| <= {3})", s.At.x, s.At.y,
                               BoardHalfWidth, BoardHalfHeight));
    } else if (o.Has("at")) {
        v.Fail(o, "at", "expected a point [x, y]");
    }
    s.Dot = ReadColor(v, o, "dot");
    s.Target = ReadColor(v, o, "target");
    if (o.Has("star")) s.Star = v.RequireBool(o, "star");
    if (o.Has("neighbours"))
        for (auto& n : v.RequireArray(o, "neighbours")) {
            NeighbourPlan plan;
            std::string way = v.RequireString(n, "way");
            // ReadWay runs only on a string, so a value of another type is not reported a second
            // time as an unknown swipe. Way then stays Default.
            if (n.Has("way") && n.Get("way").IsString()) plan.Way = ReadWay(v, n.Get("way"), way);
            plan.To = v.RequireString(n, "to", false);
            // A faulty neighbour is kept too, so that plans and JSON entries share their indices
            // for the checks in ParseLevel.
            s.Neighbours.push_back(std::move(plan));
        }
    return s;
}

} // namespace

// A linear search that returns the first match; ids are unique in a plan that ParseLevel has
// accepted.
int LevelPlan::IndexOf(std::string_view id) const {
    for (size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].Id == id) return int(i);
    return -1;
}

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
    // Without the key the plan keeps its default lean of 30 degrees.
    if (doc->Has("tilt")) level.Tilt = float(v.RequireNumber(*doc, "tilt", 0.0, MaxTilt));
    auto slots = v.RequireArray(*doc, "slots", 2);
    for (auto& s : slots)
        level.Slots.push_back(ReadSlot(v, s));
    auto solution = v.RequireArray(*doc, "solution", 1);
    for (auto& swipe : solution) {
        if (!swipe.IsString()) {
            v.Fail(swipe, "expected a swipe name");
            continue;
        }
        level.Solution.push_back(ReadWay(v, swipe, swipe.AsString()));
    }

    // What only the whole level can tell.
    std::set<std::string> ids;
    bool anyTarget = false;
    // Needs the complete slot list, since a neighbour may name a slot that comes later in the
    // file. Slots were read one for one, so slots[i] is the JSON of level.Slots[i] and gives
    // errors their place.
    for (size_t i = 0; i < level.Slots.size(); ++i) {
        const SlotPlan& s = level.Slots[i];
        const JsonValue& at = slots[i];
        if (!s.Id.empty() && !ids.insert(s.Id).second)
            v.Fail(at, "id", fmt::format("\"{0}\" is used twice", s.Id));
        anyTarget |= s.Target != DotColor::None;
        auto neighbours = at.GetArray("neighbours");
        std::set<Direction> ways;
        for (size_t n = 0; n < s.Neighbours.size() && n < neighbours.size(); ++n) {
            const NeighbourPlan& plan = s.Neighbours[n];
            // An empty name cannot be looked up, so the entry's other checks are skipped as well.
            if (plan.To.empty()) continue;
            int to = level.IndexOf(plan.To);
            if (to < 0)
                v.Fail(neighbours[n], "to", fmt::format("no slot is called \"{0}\"", plan.To));
            else if (size_t(to) == i)
                v.Fail(neighbours[n], "to", "a slot is not its own neighbour");
            // The set is fresh for each slot: two slots may both lead Right, but one slot may not
            // do so twice. Ways that could not be read are Default and are left out, or two of
            // them would count as a clash.
            if (plan.Way != Direction::Default && !ways.insert(plan.Way).second)
                v.Fail(neighbours[n], "way",
                       fmt::format("{0} already leads elsewhere; only the first would count",
                                   DotSync::NameOf(plan.Way)));
        }
    }
    if (!level.Slots.empty() && !anyTarget)
        v.Fail(*doc, "slots", "no slot is a target: the level could never be won");

    result.Errors = v.Errors();
    // A single error withholds the level, so callers never get a half-read plan.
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

// A file that fails is skipped and later levels move up: if the second of three fails, the third
// gets index 1. An index into the result is therefore not always an index into paths.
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

// If L leads Right to R, then R must list Left to L; an entry Up to L would not count. Names
// without a slot are passed over here, as ParseLevel reports them.
std::vector<std::string> CheckBothSides(const LevelPlan& level, std::string_view source) {
    std::vector<std::string> errors;
    for (const SlotPlan& s : level.Slots)
        for (const NeighbourPlan& n : s.Neighbours) {
            int to = level.IndexOf(n.To);
            if (to < 0) continue;
            bool back = false;
            for (const NeighbourPlan& m : level.Slots[size_t(to)].Neighbours)
                back |= m.To == s.Id && m.Way == DotSync::Opposite(n.Way);
            if (!back)
                errors.push_back(fmt::format("{0}: {1} leads {2} to {3}, but {3} does not lead {4} back",
                                             source, s.Id, DotSync::NameOf(n.Way), n.To,
                                             DotSync::NameOf(DotSync::Opposite(n.Way))));
        }
    return errors;
}

std::vector<std::string> CheckNoDotOnItsOwnTarget(const LevelPlan& level, std::string_view source) {
    std::vector<std::string> errors;
    // Two empty colours are equal as well, so None is ruled out first.
    for (const SlotPlan& s : level.Slots)
        if (s.Dot != DotColor::None && s.Dot == s.Target)
            errors.push_back(fmt::format("{0}: the {1} dot starts on {2}, a target of its own colour", source,
                                         DotSync::NameOf(s.Dot), s.Id));
    return errors;
}

} // namespace heist::content::dotsync
