// A room's door: the leaf (hinged or sliding), its jambs, trigger, hint and sparks.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"

namespace heist::content::drawescape {

using engine::GameObject;
using engine::PrimitiveType;
using scripts::DrawEscapeCollectableObject;

namespace {

// At 20 particles a second, each living one second at most, about 20 are alive at once, which
// stays under the cap of 30.
engine::ParticleSystem* DoorSparks(GameObject* room, const engine::Vector3& at) {
    GameObject* go = Node("DoorSparks", room, at, {-90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.6f, 1.0f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(0.5f, 1.0f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.28f, 0.4f);
    ps->Main.MaxParticles = 30;
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    ps->Emission.RateOverTime = 20.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.15f;
    ps->SizeOverLifetime.Enabled = true;
    ps->SizeOverLifetime.End = 0.2f;
    ps->CastShadows = false;
    return ps;
}

} // namespace

// Builds one of two door kinds and fills the stage's door fields. DoorObject is set either way,
// DoorAnimator only for the sliding door.
void BuildDoor(const RoomContext& ctx, Stage& stage) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    float hz = s.HalfDepth();
    float doorZ = hz + WallThickness * 0.5f;
    // The door: a leaf on a hinge, or a sliding leaf with its own animation.
    stage.DoorHaveAnimator = s.DoorAnimated;
    if (s.DoorAnimated) {
        GameObject* door = Node("SlidingDoor", room, {s.DoorX, 0, doorZ});
        GameObject* leaf = Shape(PrimitiveType::Cube, "Leaf", door, {0, 0.6f, 0},
                                 {DoorWidth - 0.05f, 1.2f, 0.16f}, Palette::Steel);
        // The stripes live in the leaf's scaled space: an offset of 0.3 is 0.36 up the 1.2 high
        // leaf, and z -0.52 puts them at its front face, which is at -0.5.
        for (float y : {-0.3f, 0.0f, 0.3f})
            Shape(PrimitiveType::Cube, "Stripe", leaf, {0, y, -0.52f}, {1.0f, 0.08f, 0.1f}, Palette::Hazard);
        stage.DoorAnimator = AnimatorOn(door, "Door");
        stage.DoorObject = door;
    } else {
        // The hinge stands at the doorway's left edge and the leaf is shifted by half a door
        // width, so turning the hinge swings the leaf about its edge while the closed leaf is
        // centred on DoorX.
        GameObject* hinge = Node("DoorHinge", room, {s.DoorX - DoorWidth * 0.5f, 0, doorZ});
        GameObject* leaf = Shape(PrimitiveType::Cube, "Leaf", hinge, {DoorWidth * 0.5f, 0.6f, 0},
                                 {DoorWidth - 0.05f, 1.2f, 0.14f}, Palette::Wood);
        // The leaf's scale squeezes the knob: 0.07 x 1.2 and 0.6 x 0.14 both give 0.084, so it
        // comes out round in height and depth.
        Shape(PrimitiveType::Sphere, "Knob", leaf, {0.38f, 0, -0.6f}, {0.07f, 0.07f, 0.6f}, Palette::Gold);
        stage.DoorObject = hinge;
    }
    for (float side : {-1.0f, 1.0f})
        Shape(PrimitiveType::Cube, "Jamb", room, {s.DoorX + side * (DoorWidth * 0.5f + 0.05f), 0.7f, doorZ},
              {0.12f, 1.4f, 0.5f}, Palette::DarkWood);
    auto* doorTrigger =
        Node("DoorTrigger", room, {s.DoorX, 0.5f, hz - 0.15f})->AddComponent<DrawEscapeCollectableObject>();
    doorTrigger->Collectable = scripts::Collectable::Door;
    auto* doorBox = doorTrigger->GetGameObject()->AddComponent<engine::BoxCollider>();
    // The box reaches from 0.7 inside the room to 0.4 beyond hz, and leaves 0.15 free at each side
    // of the doorway.
    doorBox->SetSize({DoorWidth - 0.3f, 1.0f, 1.1f});
    doorBox->SetIsTrigger(true);
    doorTrigger->Collider = doorBox;
    GameObject* hint = Shape(PrimitiveType::Cylinder, "DoorHint", room, {s.DoorX, 0.02f, hz - 0.75f},
                             {1.3f, 0.01f, 1.3f}, Palette::DoorHint);
    hint->SetActive(false);
    stage.DoorHintCircle = hint;
    // One emitter per jamb, at the same x and 0.05 above the jamb's top at 1.4.
    for (float side : {-1.0f, 1.0f})
        stage._doorCheckpointParticles.push_back(
            DoorSparks(room, {s.DoorX + side * (DoorWidth * 0.5f + 0.05f), 1.45f, doorZ}));
}

} // namespace heist::content::drawescape
