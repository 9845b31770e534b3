// A room's walls, with the entrance and door gaps, and the corridor that leads out.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"
#include "engine/render/MeshRenderer.h"

namespace heist::content::drawescape {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

void Wall(GameObject* room, const std::string& name, float x0, float x1, float z0, float z1) {
    if (x1 - x0 < 0.01f || z1 - z0 < 0.01f) return;
    Vector3 c((x0 + x1) * 0.5f, WallHeight * 0.5f, (z0 + z1) * 0.5f);
    GameObject* w = Shape(PrimitiveType::Cube, name, room, c, {x1 - x0, WallHeight, z1 - z0}, Palette::Wall,
                          {}, Shading::Unlit);
    GameObject* top = Shape(PrimitiveType::Cube, "Top", w, {0, 0.5f, 0}, {1.0f, 0.04f / WallHeight, 1.0f},
                            Palette::WallTop, {}, Shading::Unlit);
    top->GetComponent<engine::MeshRenderer>()->CastShadows = false;
}

// A wall along x at z with a gap of DoorWidth centred on gapX (no gap when gapX is empty).
void WallWithGap(GameObject* room, const std::string& name, float halfWidth, float z,
                 std::optional<float> gapX) {
    float x0 = -halfWidth - WallThickness, x1 = halfWidth + WallThickness;
    float z0 = z - WallThickness * 0.5f, z1 = z + WallThickness * 0.5f;
    if (!gapX) {
        Wall(room, name, x0, x1, z0, z1);
        return;
    }
    Wall(room, name + "L", x0, *gapX - DoorWidth * 0.5f, z0, z1);
    Wall(room, name + "R", *gapX + DoorWidth * 0.5f, x1, z0, z1);
}

} // namespace

void BuildWalls(const RoomContext& ctx, Stage& stage) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    float hx = s.HalfWidth(), hz = s.HalfDepth();
    // Walls: the entrance (after the first room) and the door gap.
    std::optional<float> entrance;
    if (ctx.Index > 0) entrance = ctx.Level.Stages[size_t(ctx.Index - 1)].DoorX;
    WallWithGap(room, "WallSouth", hx, -hz - WallThickness * 0.5f, entrance);
    WallWithGap(room, "WallNorth", hx, hz + WallThickness * 0.5f, s.DoorX);
    Wall(room, "WallWest", -hx - WallThickness, -hx, -hz - WallThickness, hz + WallThickness);
    Wall(room, "WallEast", hx, hx + WallThickness, -hz - WallThickness, hz + WallThickness);

    // The way out: a corridor to the next room's entrance, or a short one into the night.
    float corridorEnd =
        ctx.Last ? hz + 3.0f
                 : (ctx.NextOrigin.z - ctx.Origin.z) - ctx.Level.Stages[size_t(ctx.Index + 1)].HalfDepth();
    float corridorStart = hz + WallThickness;
    GameObject* corridor =
        Shape(PrimitiveType::Cube, "Corridor", room, {s.DoorX, -0.02f, (corridorStart + corridorEnd) * 0.5f},
              {DoorWidth + 0.4f, 0.04f, corridorEnd - corridorStart + 0.1f}, Palette::Corridor);
    corridor->GetComponent<engine::MeshRenderer>()->CastShadows = false;
    corridor->GetComponent<engine::MeshRenderer>()->ReceiveShadows = true;
    for (float side : {-1.0f, 1.0f}) {
        float x = s.DoorX + side * (DoorWidth * 0.5f + 0.2f + WallThickness * 0.5f);
        Wall(room, "CorridorWall", x - WallThickness * 0.5f, x + WallThickness * 0.5f, corridorStart,
             corridorEnd);
    }
    stage.ExitWayStart = Node("ExitWayStart", room, {s.DoorX, 0, hz + 0.9f});
    Vector3 exitEnd = ctx.Last
                          ? Vector3(s.DoorX, 0, hz + 2.6f)
                          : (ctx.NextOrigin - ctx.Origin) + OnFloor(EntryPoint(ctx.Level, ctx.Index + 1));
    stage.ExitWayEnd = Node("ExitWayEnd", room, exitEnd);
}

} // namespace heist::content::drawescape
