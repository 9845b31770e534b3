/*
 * Turns a level's JSON text into a LevelPlan, or into a list of errors and no level. ParseLevel
 * reads the stages first and the strokes after them, because a stroke's stage number is bounded by
 * the stage count. One Reader is passed through the reading functions and gathers their failures,
 * so reading carries on past a mistake and one load can report several. CheckPlayable looks at the
 * finished plan only when its form raised no failure, and its findings join the same list. The
 * level is handed out only if that list is still empty.
 */
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <set>
#include <sstream>

namespace heist::content::drawescape {

namespace {

using engine::JsonValue;
using engine::Vector2;

// Shared by the reading functions for one document. A value they return may be a default standing
// in for bad input, so V decides at the end whether the plan counts.
class Reader {
public:
    explicit Reader(std::string source) : V(source), Source(std::move(source)) {}

    // Members are initialised in the order they are declared, so V has to stay above Source: it is
    // built from the string before that string is moved away.
    engine::JsonValidator V;
    std::string Source;

    // [x, z] with both numbers finite.
    std::optional<Vector2> Point(const JsonValue& v) {
        // The array and size tests come first, so the elements are only looked at in an array of
        // exactly two.
        if (!v.IsArray() || v.Size() != 2 || !v.At(0).IsNumber() || !v.At(1).IsNumber()) {
            V.Fail(v, "expected a point [x, z]");
            return std::nullopt;
        }
        double x = v.At(0).AsNumber(), z = v.At(1).AsNumber();
        // A NaN has to be stopped here: the comparisons in Inside are false for it, so it would
        // pass as a point in the room.
        if (!std::isfinite(x) || !std::isfinite(z)) {
            V.Fail(v, "a point must be finite");
            return std::nullopt;
        }
        return Vector2(float(x), float(z));
    }
    // A missing key is reported against the object that lacks it, a malformed point against the
    // value itself. Either way the caller gets nothing and keeps its default.
    std::optional<Vector2> RequirePoint(const JsonValue& o, std::string_view key) {
        if (!o.Has(key)) {
            V.Fail(o, key, "missing");
            return std::nullopt;
        }
        return Point(o.Get(key));
    }
    // A bad element is reported and left out, so the result can be shorter than the array.
    std::vector<Vector2> Points(const JsonValue& arrayValue) {
        std::vector<Vector2> out;
        for (auto& e : arrayValue.Elements())
            if (auto p = Point(e)) out.push_back(*p);
        return out;
    }
    // The range applies to a number that is given; the fallback is returned unchecked, so callers
    // must pass one that lies within it.
    double OptionalNumber(const JsonValue& o, std::string_view key, double fallback, double min, double max) {
        if (!o.Has(key)) return fallback;
        return V.RequireNumber(o, key, min, max);
    }
    bool OptionalBool(const JsonValue& o, std::string_view key, bool fallback) {
        if (!o.Has(key)) return fallback;
        return V.RequireBool(o, key);
    }
    // An absent key gives an empty list, so the caller's loop simply does not run.
    std::vector<JsonValue> OptionalArray(const JsonValue& o, std::string_view key) {
        if (!o.Has(key)) return {};
        return V.RequireArray(o, key);
    }

    // A point that must stand inside the room, clear of the walls.
    void Inside(const JsonValue& at, const Vector2& p, const StagePlan& s) {
        // In a room of 8 by 11, hx is 4 - 0.5 = 3.5 and hz is 5.5 - 0.5 = 5. A point exactly on
        // the limit passes. The y of a Vector2 holds the floor's z.
        float hx = s.HalfWidth() - WallMargin, hz = s.HalfDepth() - WallMargin;
        if (std::fabs(p.x) > hx || std::fabs(p.y) > hz)
            V.Fail(at, fmt::format("({0}, {1}) is not inside the room (|x| <= {2}, |z| <= {3})", p.x, p.y, hx,
                                   hz));
    }
};

// Reads one pickup whose kind must be among kinds: a valid collectable outside that list is
// refused just like an unknown name. The position is checked even when the kind is wrong, so both
// mistakes show up in one load.
PickupPlan ReadPickup(Reader& r, const JsonValue& v, const StagePlan& s,
                      std::initializer_list<DE::Collectable> kinds) {
    PickupPlan p;
    std::string kind = r.V.RequireString(v, "kind");
    auto parsed = DE::ParseCollectable(kind);
    bool allowed = false;
    if (parsed)
        for (auto k : kinds)
            allowed |= *parsed == k;
    if (!allowed) {
        std::string names;
        for (auto k : kinds)
            names += (names.empty() ? "" : ", ") + std::string(DE::NameOf(k));
        r.V.Fail(v, "kind", fmt::format("\"{0}\" is not one of {1}", kind, names));
    } else {
        // allowed can only be true when parsed holds a value, so it can be dereferenced here.
        p.Kind = *parsed;
    }
    if (auto at = r.RequirePoint(v, "at")) {
        p.At = *at;
        r.Inside(v.Get("at"), p.At, s);
    }
    return p;
}

// The size is read before the rest because Inside and the door's limit measure against it. When it
// cannot be used, s keeps the default 8 by 11 and the later checks use that.
StagePlan ReadStage(Reader& r, const JsonValue& v, bool first) {
    StagePlan s;
    auto size = r.V.RequireArray(v, "size", 2);
    if (size.size() == 2 && size[0].IsNumber() && size[1].IsNumber()) {
        s.Size = Vector2(float(size[0].AsNumber()), float(size[1].AsNumber()));
        if (s.Size.x < MinRoomWidth || s.Size.x > MaxRoomWidth || s.Size.y < MinRoomDepth ||
            s.Size.y > MaxRoomDepth)
            r.V.Fail(v, "size",
                     fmt::format("a room is {0} to {1} wide and {2} to {3} deep", MinRoomWidth, MaxRoomWidth,
                                 MinRoomDepth, MaxRoomDepth));
    } else if (size.size() != 2 && v.Has("size")) {
        r.V.Fail(v, "size", "expected [width, depth]");
    }

    if (first) {
        if (auto start = r.RequirePoint(v, "thief")) {
            s.ThiefStart = *start;
            r.Inside(v.Get("thief"), *start, s);
        }
    } else if (v.Has("thief")) {
        r.V.Fail(v, "thief",
                 "only the first stage says where the thief starts; later ones begin at the entrance");
    }

    JsonValue door = r.V.RequireObject(v, "door");
    if (door.IsObject()) {
        // Keeps the door's edge 0.3 short of the side wall. A room 8 wide gives 4 - 0.8 - 0.3 =
        // 2.9, so a door at 2.9 ends at 3.7.
        float limit = s.HalfWidth() - DoorWidth * 0.5f - 0.3f;
        s.DoorX = float(r.V.RequireNumber(door, "x", -limit, limit));
        s.DoorAnimated = r.OptionalBool(door, "animated", false);
    }

    // A stage may go without a key, since one from an earlier stage can open its door;
    // CheckPlayable judges that across the whole level.
    if (v.Has("key")) {
        if (auto key = r.Point(v.Get("key"))) {
            s.Key = *key;
            r.Inside(v.Get("key"), *key, s);
        }
    }
    s.KeyAnimated = r.OptionalBool(v, "keyAnimated", false);
    for (auto& o : r.OptionalArray(v, "outfits"))
        s.Outfits.push_back(
            ReadPickup(r, o, s, {DE::Collectable::ThiefOutfit, DE::Collectable::PoliceOutfit}));
    for (auto& c : r.OptionalArray(v, "checkpoints"))
        s.Checkpoints.push_back(
            ReadPickup(r, c, s, {DE::Collectable::CheckpointLeft, DE::Collectable::CheckpointRight}));
    // The elements are bare points rather than objects, so each is read directly and is itself the
    // place an error refers to.
    for (auto& e : r.OptionalArray(v, "stealables"))
        if (auto p = r.Point(e)) {
            s.Stealables.push_back(*p);
            r.Inside(e, *p, s);
        }
    for (auto& o : r.OptionalArray(v, "obstacles")) {
        ObstaclePlan ob;
        if (auto at = r.RequirePoint(o, "at")) {
            ob.At = *at;
            r.Inside(o.Get("at"), *at, s);
        }
        if (auto sz = r.RequirePoint(o, "size")) {
            ob.Size = *sz;
            if (sz->x <= 0.2f || sz->y <= 0.2f || sz->x > s.Size.x || sz->y > s.Size.y)
                r.V.Fail(o, "size", "an obstacle is more than 0.2 and at most the room on each side");
        }
        s.Obstacles.push_back(ob);
    }
    for (auto& p : r.OptionalArray(v, "police")) {
        PolicePlan police;
        if (auto at = r.RequirePoint(p, "at")) {
            police.At = *at;
            r.Inside(p.Get("at"), *at, s);
        }
        // The fallbacks here and for radar repeat the defaults in PolicePlan; change them
        // together.
        police.Facing = float(r.OptionalNumber(p, "facing", 180.0, -360.0, 360.0));
        std::string status = p.Has("status") ? r.V.RequireString(p, "status") : std::string("Idle");
        if (auto st = DE::ParseStartStatus(status))
            police.Status = *st;
        else
            r.V.Fail(p, "status", fmt::format("\"{0}\" is not Idle, Sleeping or Patrolling", status));
        if (p.Has("patrol")) {
            JsonValue patrol = p.Get("patrol");
            if (!patrol.IsArray()) r.V.Fail(patrol, "expected a list of points");
            police.Patrol = r.Points(patrol);
            for (size_t i = 0; i < police.Patrol.size(); ++i)
                r.Inside(patrol.At(i), police.Patrol[i], s);
        }
        police.HoldsDoor = r.OptionalBool(p, "holdsDoor", false);
        police.Radar = float(r.OptionalNumber(p, "radar", 3.5, 1.0, 8.0));
        s.Police.push_back(std::move(police));
    }
    // The lower limit also bounds the node grid: the largest room, 9 by 12, at 0.6 gives 14
    // columns and 19 rows, 266 nodes before obstacles remove some.
    s.NodeSpacing = float(r.OptionalNumber(v, "nodeSpacing", 1.0, 0.6, 2.0));
    return s;
}

std::vector<StrokePlan> ReadStrokes(Reader& r, const JsonValue& root, std::string_view key,
                                    size_t stageCount) {
    std::vector<StrokePlan> out;
    for (auto& e : r.OptionalArray(root, key)) {
        StrokePlan stroke;
        // With no stages the upper limit is held at 0, as stageCount - 1 would fall below the
        // lower one.
        stroke.Stage = r.V.RequireInt(e, "stage", 0, stageCount > 0 ? int(stageCount) - 1 : 0);
        auto points = r.V.RequireArray(e, "stroke", 2);
        for (auto& p : points)
            if (auto pt = r.Point(p)) stroke.Points.push_back(*pt);
        stroke.Wait = float(r.OptionalNumber(e, "wait", 0.0, 0.0, 30.0));
        stroke.Speed = float(r.OptionalNumber(e, "speed", 5.0, 0.5, 30.0));
        out.push_back(std::move(stroke));
    }
    return out;
}

} // namespace

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        // Text that does not parse leaves nothing to read, so the parser's error is the only one
        // reported.
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    Reader r{std::string(source)};
    if (!doc->IsObject()) {
        r.V.Fail(*doc, "a level is a JSON object");
        result.Errors = r.V.Errors();
        return result;
    }
    LevelPlan level;
    level.Name = r.V.RequireString(*doc, "name", false);
    auto stages = r.V.RequireArray(*doc, "stages", 1);
    for (size_t i = 0; i < stages.size(); ++i)
        level.Stages.push_back(ReadStage(r, stages[i], i == 0));
    level.Solution = ReadStrokes(r, *doc, "solution", level.Stages.size());
    level.Losing = ReadStrokes(r, *doc, "losing", level.Stages.size());
    // A half-read plan would raise misleading findings, for example a door without a key when the
    // key was merely malformed.
    if (r.V.Ok())
        for (auto& e : CheckPlayable(level, source))
            result.Errors.push_back(e);
    for (auto& e : r.V.Errors())
        result.Errors.push_back(e);
    // Level is set exactly when Errors is empty, which is what Ok() relies on.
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
    // An empty file puts no characters in and sets the stream's fail state, but str() still gives
    // an empty string for the parser to judge.
    text << in.rdbuf();
    return ParseLevel(text.str(), path);
}

// Gathers every broken rule rather than stopping at the first. Only the solution's strokes count
// as drawing on a stage; the losing ones are not looked at.
std::vector<std::string> CheckPlayable(const LevelPlan& level, std::string_view source) {
    std::vector<std::string> errors;
    auto fail = [&](std::string what) { errors.push_back(std::string(source) + ": " + what); };
    if (level.Stages.empty()) fail("a level has at least one stage");
    bool keySeen = false;
    std::set<int> solved;
    for (auto& stroke : level.Solution)
        solved.insert(stroke.Stage);
    for (size_t i = 0; i < level.Stages.size(); ++i) {
        const StagePlan& s = level.Stages[i];
        // A stage without its own key opens with one found earlier: HasKey
        // survives until a stage with its own key begins.
        keySeen |= s.Key.has_value();
        // keySeen never drops back to false. With three stages and a key only on stage 1, stage 0
        // fails while 1 and 2 pass.
        if (!keySeen) fail(fmt::format("stage {0}: its door can never open, no key on it or before it", i));
        for (size_t p = 0; p < s.Police.size(); ++p)
            if (s.Police[p].Status == DE::StartStatus::Patrolling && s.Police[p].Patrol.empty())
                fail(fmt::format("stage {0}: police {1} patrols but has no patrol points", i, p));
        for (size_t p = 0; p < s.Police.size(); ++p)
            if (s.Police[p].HoldsDoor && s.Police[p].Patrol.empty())
                fail(fmt::format("stage {0}: police {1} holds the door but has no patrol points to leave by",
                                 i, p));
        if (!solved.count(int(i))) fail(fmt::format("stage {0}: the solution does not draw on it", i));
    }
    return errors;
}

} // namespace heist::content::drawescape
