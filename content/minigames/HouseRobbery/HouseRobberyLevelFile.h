#pragma once
// A HouseRobbery room: one JSON file each, checked at load.
//   {"name": "Living room",
//    "valuables": [{"kind": "tv", "reward": 250, "weight": 4, "x": 0, "y": 1.35, "z": 6.6}, ...],
//    "furniture": [{"kind": "table", "x": 0, "z": 3.5, "w": 4, "h": 0.7, "d": 1.4}, ...]}
// Valuables stand inside the room (|x| <= RoomHalfWidth, 0 <= y <= RoomHeight,
// 1 <= z <= RoomDepth); furniture stands on the floor. A room whose valuables
// weigh less together than the bag's limit could never be finished and is
// refused. Parsing never throws: bad data gives the list of what is wrong.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::houserobbery {

inline constexpr float RoomHalfWidth = 4.0f;
inline constexpr float RoomDepth = 8.0f;
inline constexpr float RoomHeight = 4.0f;
inline constexpr int MaxValuables = 6;
// The bag's limit every room is played with.
inline constexpr float BagLimit = 10.0f;

enum class ValuableKind { Tv, Painting, Vase, Cash, Laptop, Jewels };
enum class FurnitureKind { Table, Cabinet, Stand, Sofa, Bed };

struct ValuablePlan {
    ValuableKind Kind = ValuableKind::Cash;
    int Reward = 100;
    int Weight = 1;
    float X = 0, Y = 0, Z = 0;
};

struct FurniturePlan {
    FurnitureKind Kind = FurnitureKind::Table;
    float X = 0, Z = 0, W = 1, H = 1, D = 1;
};

struct RoomPlan {
    std::string Name;
    std::vector<ValuablePlan> Valuables;
    std::vector<FurniturePlan> Furniture;
    int TotalWeight() const;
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

RoomParseResult ParseRoom(std::string_view text, std::string_view source, float maxWeight = BagLimit);
RoomParseResult LoadRoomFile(const std::string& path);
RoomListResult LoadRoomList(const std::vector<std::string>& paths);

const std::vector<std::string>& RoomFiles();
// The rooms that load; the others are logged and left out.
const std::vector<RoomPlan>& Rooms();

} // namespace heist::content::houserobbery
