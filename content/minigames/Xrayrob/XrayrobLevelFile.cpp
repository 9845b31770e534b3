/*
 * Turns room JSON into checked RoomPlans. ParseRoom reads the fields, gathers their faults in one
 * validator, and compares objects with each other only when the fields are sound; a room is handed
 * out only with an empty error list. LoadRoomFile applies it to one path and LoadRoomList to
 * several, while Rooms() loads the authored files on first use and keeps them.
 */
#include "content/minigames/Xrayrob/XrayrobLevelFile.h"

#include "content/minigames/shared/LevelFiles.h"
#include "engine/extras/JsonValidator.h"

#include <cmath>
#include <utility>

namespace heist::content::xrayrob {

namespace {

constexpr std::pair<const char*, ObjectKind> ObjectNames[] = {{"safe", ObjectKind::Safe},
                                                              {"jewelBox", ObjectKind::JewelBox},
                                                              {"laptop", ObjectKind::Laptop},
                                                              {"watch", ObjectKind::Watch}};
constexpr std::pair<const char*, FurnitureKind> FurnitureNames[] = {
    {"desk", FurnitureKind::Desk}, {"shelf", FurnitureKind::Shelf},     {"cabinet", FurnitureKind::Cabinet},
    {"lamp", FurnitureKind::Lamp}, {"picture", FurnitureKind::Picture}, {"sofa", FurnitureKind::Sofa}};

// Largest distance from the origin for a position, and the upper bound for halfWidth and furniture
// sizes.
constexpr float Limit = 50.0f;

// Boxes overlap when their centres are closer than half the summed sizes on both axes. For a safe
// and a watch that is (1.7 + 0.9) / 2 = 1.3 across. The comparison is strict, so boxes that just
// touch are allowed.
bool Overlap(const ObjectPlan& a, const ObjectPlan& b) {
    Size2 sa = SizeOf(a.Kind), sb = SizeOf(b.Kind);
    return std::fabs(a.X - b.X) < (sa.W + sb.W) * 0.5f && std::fabs(a.Y - b.Y) < (sa.H + sb.H) * 0.5f;
}

} // namespace

// ParseRoom uses these sizes for its wall, overlap and bare-wall tests, so enlarging one can make
// a room file that loaded before be refused.
Size2 SizeOf(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Safe:
        return {1.7f, 1.8f};
    case ObjectKind::JewelBox:
        return {1.2f, 0.8f};
    case ObjectKind::Laptop:
        return {1.7f, 1.1f};
    case ObjectKind::Watch:
        return {0.9f, 0.9f};
    }
    return {1, 1};
}

RoomParseResult ParseRoom(std::string_view text, std::string_view source) {
    RoomParseResult result;
    auto doc = art::ParseLevelObject(text, source, result.Errors);
    // Without a JSON object there are no fields to check, so the result goes back with no Level.
    if (!doc) return result;
    engine::JsonValidator v{std::string(source)};
    RoomPlan room;
    room.Name = v.RequireString(*doc, "name", false);
    room.MaxScore = v.RequireInt(*doc, "maxScore", 1, 100);
    room.HasOwnRestartSystem = v.RequireBool(*doc, "hasOwnRestartSystem");
    room.HasOwnKeyCollection = v.RequireBool(*doc, "hasOwnKeyCollection");
    // The level road restarts and collects keys for this minigame: it has neither of its own.
    if (room.HasOwnRestartSystem)
        v.Fail(*doc, "hasOwnRestartSystem", "must be false: the room has no restart of its own");
    if (room.HasOwnKeyCollection)
        v.Fail(*doc, "hasOwnKeyCollection", "must be false: the room collects no keys");
    auto box = v.RequireObject(*doc, "room");
    // If "room" is no object, the plan keeps its defaults (half width 6, floor -6, ceiling 6), and
    // the objects below are still tested against that box.
    if (box.IsObject()) {
        room.HalfWidth = float(v.RequireNumber(box, "halfWidth", 1.0, Limit));
        room.FloorY = float(v.RequireNumber(box, "floorY", -Limit, Limit));
        room.CeilingY = float(v.RequireNumber(box, "ceilingY", -Limit, Limit));
        // The gap must be more than 1: over a floor at -6, a ceiling at -5 is refused.
        if (room.CeilingY <= room.FloorY + 1.0f) v.Fail(box, "ceilingY", "must stand above floorY");
    }
    auto clear = v.RequireObject(*doc, "clear");
    if (clear.IsObject()) {
        room.ClearX = float(v.RequireNumber(clear, "x", -Limit, Limit));
        room.ClearY = float(v.RequireNumber(clear, "y", -Limit, Limit));
    }
    for (auto& o : v.RequireArray(*doc, "objects", 1)) {
        if (!o.IsObject()) {
            v.Fail(o, "an object is a JSON object");
            continue;
        }
        ObjectPlan plan;
        std::string kind = v.RequireString(o, "kind", false);
        // An unknown kind is reported and the plan stays a Safe, so reading goes on and further
        // faults show up in the same pass. An empty kind gets no message here.
        if (auto k = art::KindNamed(ObjectNames, kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(o, "kind", "not one of safe, jewelBox, laptop, watch");
        plan.X = float(v.RequireNumber(o, "x", -Limit, Limit));
        plan.Y = float(v.RequireNumber(o, "y", -Limit, Limit));
        Size2 s = SizeOf(plan.Kind);
        // A safe at (-3.4, -4.6) reaches 3.4 + 0.85 = 4.25 sideways and -4.6 - 0.9 = -5.5 down,
        // which fits a half width of 6 and a floor at -6. Room bounds must be read before this
        // point.
        if (std::fabs(plan.X) + s.W * 0.5f > room.HalfWidth || plan.Y - s.H * 0.5f < room.FloorY ||
            plan.Y + s.H * 0.5f > room.CeilingY)
            v.Fail(o, "must lie whole on the wall above the floor: the ray must meet the wall around it");
        room.Objects.push_back(plan);
    }
    // Furniture gets range checks only: it may overlap objects or other furniture, and it is not
    // held to the wall's bounds.
    for (auto& f : v.RequireArray(*doc, "furniture")) {
        if (!f.IsObject()) {
            v.Fail(f, "a piece of furniture is a JSON object");
            continue;
        }
        FurniturePlan plan;
        std::string kind = v.RequireString(f, "kind", false);
        if (auto k = art::KindNamed(FurnitureNames, kind))
            plan.Kind = *k;
        else if (!kind.empty())
            v.Fail(f, "kind", "not one of desk, shelf, cabinet, lamp, picture, sofa");
        plan.X = float(v.RequireNumber(f, "x", -Limit, Limit));
        plan.Y = float(v.RequireNumber(f, "y", -Limit, Limit));
        plan.W = float(v.RequireNumber(f, "w", 0.1, Limit));
        plan.H = float(v.RequireNumber(f, "h", 0.1, Limit));
        room.Furniture.push_back(plan);
    }
    // An entry skipped or left at its defaults above would give wrong counts and overlaps, so
    // these checks wait for sound fields. It also means the indices in the messages match the
    // file's order.
    if (v.Ok()) {
        // More objects than maxScore is fine; a maxScore of 3 with 2 objects is not.
        if (int(room.Objects.size()) < room.MaxScore)
            v.Fail(*doc, "maxScore",
                   "is " + std::to_string(room.MaxScore) + " but the room holds only " +
                       std::to_string(room.Objects.size()) + " objects: it could never be finished");
        for (size_t i = 0; i < room.Objects.size(); ++i)
            for (size_t j = i + 1; j < room.Objects.size(); ++j)
                if (Overlap(room.Objects[i], room.Objects[j]))
                    v.Fail(*doc, "objects",
                           "objects " + std::to_string(i) + " and " + std::to_string(j) +
                               " overlap: the ray could never tell them apart");
        for (auto& o : room.Objects) {
            Size2 s = SizeOf(o.Kind);
            // Both axes must be inside for a hit. A watch reaches 0.45 from its centre, so a spot
            // 0.5 away on either axis passes.
            if (std::fabs(room.ClearX - o.X) < s.W * 0.5f && std::fabs(room.ClearY - o.Y) < s.H * 0.5f)
                v.Fail(clear, "lies on an object: it must be bare wall");
        }
    }
    result.Errors = v.Errors();
    // Level is set only here, and Ok() looks at nothing else.
    if (result.Errors.empty()) result.Level = std::move(room);
    return result;
}

RoomParseResult LoadRoomFile(const std::string& path) {
    return art::LoadLevelFile<RoomParseResult>(path, ParseRoom);
}

RoomListResult LoadRoomList(const std::vector<std::string>& paths) {
    return art::LoadLevelList<RoomListResult>(paths, LoadRoomFile);
}

const std::vector<std::string>& RoomFiles() {
    static const std::vector<std::string> files = {"minigames/Xrayrob/levels/Study.json"};
    return files;
}

const std::vector<RoomPlan>& Rooms() {
    // Loaded on the first call and kept, so returned references stay valid and later changes to
    // the files are not seen.
    static const std::vector<RoomPlan> rooms =
        art::LoadAuthoredLevels<RoomListResult>("Xrayrob", RoomFiles(), LoadRoomFile);
    return rooms;
}

} // namespace heist::content::xrayrob
