// A room's path nodes: a grid over the floor, clear of the obstacles.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "engine/physics3d/SphereCollider.h"
#include "minigames/DrawEscape/DrawEscapePathNodeBehaviour.h"

namespace heist::content::drawescape {

using engine::GameObject;
using engine::Vector2;
using scripts::DrawEscapePathNodeBehaviour;

namespace {

// Tests against the obstacle's rectangle grown by margin on each side. One 2 wide at x = 0 with a
// margin of 0.25 covers x between -1.25 and 1.25, edges excluded.
bool InsideObstacle(const StagePlan& s, const Vector2& p, float margin) {
    for (auto& o : s.Obstacles)
        if (std::fabs(p.x - o.At.x) < o.Size.x * 0.5f + margin &&
            std::fabs(p.y - o.At.y) < o.Size.y * 0.5f + margin)
            return true;
    return false;
}

} // namespace

void BuildNodes(const RoomContext& ctx) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    // The path nodes: a grid over the floor, clear of the obstacles.
    int cols = std::max(1, int(std::floor((s.Size.x - 2 * WallMargin) / s.NodeSpacing)) + 1);
    // The + 1 counts nodes rather than gaps: a depth of 11 at spacing 1 gives floor(10) + 1 = 11
    // rows.
    int rows = std::max(1, int(std::floor((s.Size.y - 2 * WallMargin) / s.NodeSpacing)) + 1);
    // Half the span on each side centres the grid, sharing any leftover between opposite walls.
    // Eleven rows at spacing 1 start at z = -5.
    float x0 = -(cols - 1) * s.NodeSpacing * 0.5f, z0 = -(rows - 1) * s.NodeSpacing * 0.5f;
    GameObject* nodes = Node("Nodes", room);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Vector2 p(x0 + c * s.NodeSpacing, z0 + r * s.NodeSpacing);
            // A skipped node leaves a hole; the others keep their places.
            if (InsideObstacle(s, p, 0.25f)) continue;
            GameObject* node = Node("Node", nodes, OnFloor(p, 0.3f));
            node->Tag = DrawEscapePathNodeBehaviour::NodeTag;
            node->SetLayer(Layers().Node);
            node->AddComponent<DrawEscapePathNodeBehaviour>();
            SphereTrigger(node, NodeRadius);
        }
}

} // namespace heist::content::drawescape
