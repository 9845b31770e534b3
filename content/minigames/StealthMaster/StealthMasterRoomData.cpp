/*
 * Turns a room's JSON text into a checked RoomPlan, or into a list of errors. LoadRoomFile reads
 * the file and passes its text to ParseRoom, which reads the fields through one Reader. The
 * Reader's validator gathers the problems, so one pass can report several. The room's size is read
 * first because later checks measure against it. A plan is handed over only when no error was
 * recorded.
 */
#include "content/minigames/StealthMaster/StealthMasterRoomData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace heist::content::stealthmaster {

namespace {

using engine::JsonValue;
using engine::Vector2;

// Points this close to a wall would stand inside it.
constexpr float WallMargin = 0.3f;

class Reader {
public:
    explicit Reader(std::string source) : V(std::move(source)) {}
    engine::JsonValidator V;

    std::optional<Vector2> Point(const JsonValue& v) {
        if (!v.IsArray() || v.Size() != 2 || !v.At(0).IsNumber() || !v.At(1).IsNumber()) {
            V.Fail(v, "expected a point [x, z]");
            return std::nullopt;
        }
        double x = v.At(0).AsNumber(), z = v.At(1).AsNumber();
        if (!std::isfinite(x) || !std::isfinite(z)) {
            V.Fail(v, "a point must be finite");
            return std::nullopt;
        }
        return Vector2(float(x), float(z));
    }
    // A missing or bad point comes back as the default vector. The recorded error keeps that value
    // from reaching a finished plan.
    Vector2 RequirePoint(const JsonValue& o, std::string_view key) {
        if (!o.Has(key)) {
            V.Fail(o, key, "missing");
            return {};
        }
        return Point(o.Get(key)).value_or(Vector2());
    }
    std::vector<Vector2> Points(const JsonValue& o, std::string_view key, size_t minSize) {
        std::vector<Vector2> out;
        for (auto& e : V.RequireArray(o, key, minSize))
            if (auto p = Point(e)) out.push_back(*p);
        return out;
    }
    // The vector's y holds the room's z. A room of 8 by 12 allows |x| up to 3.7 and |z| up to 5.7,
    // the limits included.
    void Inside(const JsonValue& at, const Vector2& p, const RoomPlan& r) {
        float hx = r.HalfWidth() - WallMargin, hz = r.HalfDepth() - WallMargin;
        if (std::fabs(p.x) > hx || std::fabs(p.y) > hz)
            V.Fail(at, fmt::format("({0}, {1}) is not inside the room (|x| <= {2}, |z| <= {3})", p.x, p.y, hx,
                                   hz));
    }
};

} // namespace

RoomParseResult ParseRoom(const std::string& text, const std::string& source) {
    RoomParseResult result;
    auto json = engine::Json::Parse(text, source);
    if (!json) {
        result.Errors.push_back(fmt::format("{0}: {1}", source, engine::Json::LastError()));
        return result;
    }
    const JsonValue& root = *json;
    Reader r(source);
    RoomPlan room;
    // Stops at once, since no field can be read from anything but an object.
    if (!root.IsObject()) {
        r.V.Fail(root, "expected an object");
        result.Errors = r.V.Errors();
        return result;
    }
    room.Name = r.V.RequireString(root, "name", false);
    room.Size = r.RequirePoint(root, "size");
    // x is the width and y the depth. A failed size does not stop the parse, so the position
    // checks below may add errors of their own.
    if (room.Size.x < 4 || room.Size.y < 6 || room.Size.x > 12 || room.Size.y > 18)
        r.V.Fail(root, "size", "a room is 4 to 12 wide and 6 to 18 deep");
    for (auto& w : r.V.RequireArray(root, "walls")) {
        WallPlan wall{r.RequirePoint(w, "at"), r.RequirePoint(w, "size")};
        if (wall.Size.x <= 0 || wall.Size.y <= 0) r.V.Fail(w, "size", "a wall has a positive size");
        room.Walls.push_back(wall);
    }
    room.Thief = r.RequirePoint(root, "thief");
    r.Inside(root.Get("thief"), room.Thief, room);
    room.Key = r.RequirePoint(root, "key");
    r.Inside(root.Get("key"), room.Key, room);
    // Keeps the door's centre at least 1 from either side wall: -3 to 3 in a room 8 wide. The
    // minimum width of 4 still leaves -1 to 1.
    room.DoorX = float(r.V.RequireNumber(root, "doorX", -room.HalfWidth() + 1, room.HalfWidth() - 1));
    auto officers = r.V.RequireArray(root, "officers", 1);
    for (auto& o : officers) {
        OfficerPlan officer;
        officer.Points = r.Points(o, "points", 2);
        for (auto& p : officer.Points)
            r.Inside(o.Get("points"), p, room);
        // A zero-based index into the patrol: three points allow 0 to 2. With no points the upper
        // limit is held at 0 instead of -1.
        officer.Start =
            r.V.RequireInt(o, "start", 0, officer.Points.empty() ? 0 : int(officer.Points.size()) - 1);
        officer.Direction = r.V.RequireInt(o, "direction", -1, 1);
        // The range check lets 0 through, which would give the patrol no direction, so it is
        // refused here.
        if (officer.Direction == 0) r.V.Fail(o, "direction", "a direction is 1 or -1");
        // Optional: without it the officer keeps the plan's default of 2.4.
        if (o.Has("radar")) officer.Radar = float(r.V.RequireNumber(o, "radar", 1.0, 5.0));
        room.Officers.push_back(officer);
    }
    // Coins may be left out altogether, unlike the walls and the officers.
    if (root.Has("coins"))
        for (auto& c : r.V.RequireArray(root, "coins"))
            if (auto p = r.Point(c)) {
                r.Inside(c, *p, room);
                room.Coins.push_back(*p);
            }
    room.WinRoute = r.Points(root, "winRoute", 1);
    // One error anywhere rejects the whole room, including the parts that were read well.
    if (!r.V.Ok()) {
        result.Errors = r.V.Errors();
        return result;
    }
    result.Room = std::move(room);
    return result;
}

RoomParseResult LoadRoomFile(const std::string& path) {
    // Binary mode passes the bytes on unchanged, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RoomParseResult result;
        result.Errors.push_back(fmt::format("{0}: cannot be read", path));
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseRoom(text.str(), path);
}

} // namespace heist::content::stealthmaster
