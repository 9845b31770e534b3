#pragma once
#include "engine/core/Component.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

// Marks the 3D collider of the digging plane.
class TargetPlane : public engine::Component {};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
