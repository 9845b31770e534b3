#pragma once
// A StealthMaster room as authored in levels/*.json: the floor, inner
// walls, where the thief starts, the key, the door in the far wall, the
// officers with their patrols, the coins, and the scripted player's winning
// route (its losing play walks into a cone). Read through the validator: every
// error names the file, the path and the reason, and a bad file loads nothing.
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace heist::content::stealthmaster {

struct WallPlan {
    engine::Vector2 At;
    engine::Vector2 Size;
};

struct OfficerPlan {
    std::vector<engine::Vector2> Points;
    int Start = 0;
    int Direction = 1;
    float Radar = 2.4f;
};

struct RoomPlan {
    std::string Name;
    // Inner floor size (x, z), centred on the room's origin.
    engine::Vector2 Size{8, 12};
    std::vector<WallPlan> Walls;
    engine::Vector2 Thief;
    engine::Vector2 Key;
    // The door's x in the far (+z) wall.
    float DoorX = 0.0f;
    std::vector<OfficerPlan> Officers;
    std::vector<engine::Vector2> Coins;
    std::vector<engine::Vector2> WinRoute;

    float HalfWidth() const { return Size.x * 0.5f; }
    float HalfDepth() const { return Size.y * 0.5f; }
};

struct RoomParseResult {
    std::optional<RoomPlan> Room;
    std::vector<std::string> Errors;
    bool Ok() const { return Room.has_value(); }
};

// `source` names the file in the errors.
RoomParseResult ParseRoom(const std::string& text, const std::string& source);
RoomParseResult LoadRoomFile(const std::string& path);

} // namespace heist::content::stealthmaster
