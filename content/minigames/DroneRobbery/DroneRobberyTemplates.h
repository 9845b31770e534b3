#pragma once
// DroneRobbery's template, built from primitives: one room
// ("MiniGame.DroneRobbery") seen from above and behind the drone, a drone
// per rewarded item (all at yaw 0, the chosen one shown), three gold stacks
// and a painting on plinths, the back wall's window (closed, its panes
// swing open when the robbery ends), the thief waiting outside, the follow
// camera and the joystick at the bottom of the screen.
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::dronerobbery {

inline constexpr const char* MiniGameTemplateName = "MiniGame.DroneRobbery";
inline constexpr int DroneCount = 2;

struct LootItem {
    std::string Name;
    // The centre of the object.
    engine::Vector3 Position;
    bool Painting = false;
};

// In the order the scripted player takes them.
const std::vector<LootItem>& LootItems();

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::dronerobbery
