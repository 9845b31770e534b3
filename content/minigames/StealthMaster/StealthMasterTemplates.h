#pragma once
// StealthMaster's template ("MiniGame.StealthMaster", bound to the
// WobbleThief kind): the manager, a top-down camera, the joystick's
// camera-space canvas and one pre-placed room object per room file, all at
// the origin and inactive until the manager picks one. Each room
// holds a thief per skin, the key, the door, the exit walk, the officers
// with their radar cones, and the coins.
#include "content/minigames/StealthMaster/StealthMasterRoomData.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::stealthmaster {

inline constexpr const char* MiniGameTemplateName = "MiniGame.StealthMaster";
// The kind's other name on the command line.
inline constexpr const char* MiniGameName = "StealthMaster";
inline constexpr float CameraPitch = 62.0f;
inline constexpr float CameraDistance = 30.0f;
inline constexpr float WallThickness = 0.4f;
inline constexpr float RadarHalfAngle = 30.0f;
// Skins: the thief of item 0 and item 1 of the kind's items.
inline constexpr int SkinCount = 2;

// The room files, relative to the content folder, in room order.
const std::vector<std::string>& RoomFiles();
// The rooms that loaded, in order; a file that does not is logged and left out.
const std::vector<RoomPlan>& Rooms();
// Where room i stands.
engine::Vector3 RoomOrigin(int index);

engine::Template MakeMiniGameTemplate(const std::vector<RoomPlan>& rooms);

} // namespace heist::content::stealthmaster
