#pragma once
// An Xrayrob room: one JSON file, checked at load.
//   {"name": "Study", "maxScore": 3, "hasOwnRestartSystem": false, "hasOwnKeyCollection": false,
//    "room": {"halfWidth": 6, "floorY": -6, "ceilingY": 6}, "clear": {"x": 0, "y": 4},
//    "objects": [{"kind": "safe", "x": -3.4, "y": -4.6}, ...],
//    "furniture": [{"kind": "desk", "x": 0.4, "y": -3.4, "w": 4.2, "h": 0.6}, ...]}
// Positions are on the back wall's plane. Every object lies whole on the wall
// above the floor (so the ray meets the wall when it leaves one), none
// overlaps another, and there are at least maxScore of them: a room that
// cannot be finished is refused. "clear" is a spot of bare wall. Parsing never
// throws: bad data gives the list of what is wrong (file, path, reason).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::xrayrob {

enum class ObjectKind { Safe, JewelBox, Laptop, Watch };
enum class FurnitureKind { Desk, Shelf, Cabinet, Lamp, Picture, Sofa };

struct Size2 {
    float W = 0;
    float H = 0;
};

// The face an object shows on the wall.
Size2 SizeOf(ObjectKind kind);

struct ObjectPlan {
    ObjectKind Kind = ObjectKind::Safe;
    float X = 0;
    float Y = 0;
};

struct FurniturePlan {
    FurnitureKind Kind = FurnitureKind::Desk;
    float X = 0;
    float Y = 0;
    float W = 1;
    float H = 1;
};

struct RoomPlan {
    std::string Name;
    int MaxScore = 3;
    bool HasOwnRestartSystem = false;
    bool HasOwnKeyCollection = false;
    float HalfWidth = 6;
    float FloorY = -6;
    float CeilingY = 6;
    float ClearX = 0;
    float ClearY = 0;
    std::vector<ObjectPlan> Objects;
    std::vector<FurniturePlan> Furniture;
};

struct RoomParseResult {
    std::optional<RoomPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct RoomListResult {
    std::vector<RoomPlan> Levels;
    std::vector<std::string> Errors;
};

RoomParseResult ParseRoom(std::string_view text, std::string_view source);
RoomParseResult LoadRoomFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
RoomListResult LoadRoomList(const std::vector<std::string>& paths);

const std::vector<std::string>& RoomFiles();
// The rooms that load; the others are logged and left out.
const std::vector<RoomPlan>& Rooms();

} // namespace heist::content::xrayrob
