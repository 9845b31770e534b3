// A room's floor: the tiled quad the route is painted on.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace heist::content::drawescape {

using engine::GameObject;

void BuildFloor(const RoomContext& ctx, Stage& stage) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    // The floor the route is painted on.
    GameObject* floor = Node("Floor", room, {}, {}, {s.Size.x, 1, s.Size.y});
    floor->AddComponent<engine::MeshFilter>()->SharedMesh = FloorQuad();
    auto* floorRenderer = floor->AddComponent<engine::MeshRenderer>();
    floorRenderer->SetMaterial(
        std::make_shared<engine::Material>(engine::MaterialKind::Lit, "DrawEscapeFloor"));
    // Flat on the ground it shades nothing: out of the shadow map, which it would fill.
    floorRenderer->CastShadows = false;
    auto* paint = floor->AddComponent<engine::PaintableTexture>();
    paint->SetSourceTexture(FloorTexture(s.Size.x, s.Size.y, TexelsPerMetre));
    stage.DrawableArea = paint;
}

} // namespace heist::content::drawescape
