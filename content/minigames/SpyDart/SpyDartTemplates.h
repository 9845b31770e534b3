#pragma once
// SpyDart's template, built from primitives: one corridor ("MiniGame.SpyDart")
// with the thief who throws the boomerang at its mouth, six obstacles on
// layer 13 (laser gates and crates), the goal on layer 15 with the vault
// and its button at the far end, the boomerang in two skins, the follow
// camera behind it and the touch canvas with its hint. The boomerang flies
// along +z from the origin; the steering box is +-1 around the corridor's
// axis.
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::spydart {

inline constexpr const char* MiniGameTemplateName = "MiniGame.SpyDart";

enum class ObstacleKind { LaserGate, Crate };

// An obstacle's trigger box, world-aligned.
struct Obstacle {
    std::string Name;
    ObstacleKind Kind = ObstacleKind::Crate;
    engine::Vector3 Center;
    engine::Vector3 Size;
};

// A point of the way through: from the carrier's depth FromZ on, the
// boomerang wants to be at Position (x, y across the corridor).
struct RoutePoint {
    float FromZ = 0;
    engine::Vector2 Position;
};

inline constexpr float BoomerangRadius = 0.28f;
inline constexpr float GoalZ = 43.0f;
inline constexpr float ButtonZ = 44.3f;

// In corridor order.
const std::vector<Obstacle>& Obstacles();
// A way past every obstacle, in order of depth.
const std::vector<RoutePoint>& Route();

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::spydart
