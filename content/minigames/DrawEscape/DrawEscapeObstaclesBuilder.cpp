// A room's obstacles: crates that send the thief back when the line touches one.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "engine/physics3d/BoxCollider.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"

namespace heist::content::drawescape {

using engine::GameObject;
using engine::PrimitiveType;
using scripts::DrawEscapePathDrawer;

void BuildObstacles(const RoomContext& ctx) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    // Obstacles: touching one while drawing sends the thief back to where he started.
    for (size_t i = 0; i < s.Obstacles.size(); ++i) {
        const ObstaclePlan& o = s.Obstacles[i];
        GameObject* crate = Node("Crate" + std::to_string(i), room, OnFloor(o.At, 0.45f));
        crate->Tag = DrawEscapePathDrawer::RespawnTag;
        auto* box = crate->AddComponent<engine::BoxCollider>();
        box->SetSize({o.Size.x, 0.9f, o.Size.y});
        box->SetIsTrigger(true);
        Shape(PrimitiveType::Cube, "Box", crate, {}, {o.Size.x, 0.9f, o.Size.y}, Palette::Crate);
        Shape(PrimitiveType::Cube, "Lid", crate, {0, 0.46f, 0}, {o.Size.x - 0.12f, 0.03f, o.Size.y - 0.12f},
              Palette::DarkWood);
    }
}

} // namespace heist::content::drawescape
