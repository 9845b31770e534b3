#pragma once
// The pieces a DrawEscape room is built from, one builder a file: floor,
// walls (with the corridor out), door, path nodes, obstacles and pickups.
// BuildRoom (DrawEscapeTemplates.cpp) calls them in that order, then adds
// the police, the drawer and the camera view.
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "minigames/DrawEscape/Stage.h"

#include <string>

namespace engine {
class Animator;
class SphereCollider;
} // namespace engine

namespace heist::content::drawescape {

namespace scripts = MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;
using scripts::Stage;

inline constexpr float WallHeight = 1.0f;
inline constexpr float WallThickness = 0.4f;
inline constexpr int TexelsPerMetre = 16;
inline constexpr float NodeRadius = 0.42f;

// The room being built and where it stands in its level.
struct RoomContext {
    const LevelPlan& Level;
    int Index;
    engine::GameObject* LevelRoot;
    engine::GameObject* Room;
    const StagePlan& Plan;
    engine::Vector3 Origin;
    engine::Vector3 NextOrigin;
    bool Last;
};

inline engine::Vector3 OnFloor(const engine::Vector2& p, float y = 0.0f) {
    return engine::Vector3(p.x, y, p.y);
}

// The path nodes and the drawer get layers of their own, claimed by name
// among the free ones: nodes then meet nothing but the drawer, and the
// radars, pickups and the thief standing over dozens of nodes cost the
// physics nothing. Without a free layer everything stays on Default, slower
// but under the same rules.
struct DrawEscapeLayers {
    int Node = 0;
    int Drawer = 0;
};
DrawEscapeLayers Layers();

engine::SphereCollider* SphereTrigger(engine::GameObject* go, float radius,
                                      const engine::Vector3& center = {});
engine::Animator* AnimatorOn(engine::GameObject* go, const std::string& controller);
// The golden key, for the pickup and for the thief's hand.
engine::GameObject* BuildKeyModel(engine::GameObject* parent, float size);

void BuildFloor(const RoomContext& ctx, Stage& stage);
void BuildWalls(const RoomContext& ctx, Stage& stage);
void BuildDoor(const RoomContext& ctx, Stage& stage);
void BuildNodes(const RoomContext& ctx);
void BuildObstacles(const RoomContext& ctx);
void BuildPickups(const RoomContext& ctx, Stage& stage);

} // namespace heist::content::drawescape
