// A room's pickups: the key, the outfits, the checkpoints and the loot.
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "engine/physics3d/SphereCollider.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"

namespace heist::content::drawescape {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using scripts::Collectable;
using scripts::DrawEscapeCollectableObject;

namespace {

// Makes what the pickups share: a node at floor level, the component with its kind, and a trigger
// centred 0.4 above the floor. The visible shapes are left to the caller, who reaches the node
// through the returned component.
DrawEscapeCollectableObject* Pickup(GameObject* room, const std::string& name, Collectable kind,
                                    const Vector3& at, float radius) {
    GameObject* go = Node(name, room, at);
    auto* c = go->AddComponent<DrawEscapeCollectableObject>();
    c->Collectable = kind;
    c->Collider = SphereTrigger(go, radius, {0, 0.4f, 0});
    return c;
}

// Shapes are placed around the model's own origin, so the caller decides how high the outfit
// floats. Any kind other than PoliceOutfit gets the thief's look; ReadPickup lets only the two
// outfits through.
void BuildOutfitModel(GameObject* model, Collectable kind) {
    bool police = kind == Collectable::PoliceOutfit;
    Color cloth = police ? Palette::PoliceBlue : Palette::ThiefBlack;
    Shape(PrimitiveType::Cube, "Shirt", model, {0, 0, 0}, {0.6f, 0.16f, 0.46f}, cloth);
    Shape(PrimitiveType::Cube, "Collar", model, {0, 0.09f, 0.17f}, {0.3f, 0.04f, 0.1f},
          police ? Palette::White : Palette::DarkWood);
    if (police) {
        Shape(PrimitiveType::Cylinder, "Cap", model, {0, 0.2f, -0.05f}, {0.42f, 0.05f, 0.42f},
              Palette::PoliceCap);
        Shape(PrimitiveType::Cube, "Badge", model, {0.14f, 0.09f, 0.1f}, {0.1f, 0.03f, 0.1f}, Palette::Gold);
    } else {
        Shape(PrimitiveType::Sphere, "Beanie", model, {0, 0.18f, -0.05f}, {0.36f, 0.22f, 0.36f},
              Palette::ThiefBlack);
        Shape(PrimitiveType::Cube, "Mask", model, {0, 0.1f, 0.16f}, {0.34f, 0.03f, 0.08f}, Palette::White);
    }
}

} // namespace

// Uses two nodes so that the caller can move the returned one freely: it carries the size, while
// the child below it holds the key's slant.
GameObject* BuildKeyModel(GameObject* parent, float size) {
    GameObject* model = Node("Model", parent, {}, {0, 0, 0}, Vector3::One() * size);
    GameObject* tilt = Node("Tilt", model, {}, {0, 30, 70});
    Shape(PrimitiveType::Cylinder, "Bow", tilt, {0, 0.28f, 0}, {0.34f, 0.04f, 0.34f}, Palette::Gold,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Shaft", tilt, {0, -0.1f, 0}, {0.08f, 0.55f, 0.06f}, Palette::Gold);
    Shape(PrimitiveType::Cube, "Bit1", tilt, {0.08f, -0.26f, 0}, {0.14f, 0.07f, 0.06f}, Palette::Gold);
    Shape(PrimitiveType::Cube, "Bit2", tilt, {0.08f, -0.36f, 0}, {0.1f, 0.07f, 0.06f}, Palette::Gold);
    return model;
}

// Besides building the objects, this fills in the stage's flags and lists. Each flag is only ever
// set to true here, so a kind missing from the plan leaves the stage's own default standing.
void BuildPickups(const RoomContext& ctx, Stage& stage) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    // The key and its glow.
    if (s.Key) {
        auto* key = Pickup(room, "Key", Collectable::Key, OnFloor(*s.Key), 0.45f);
        GameObject* model = BuildKeyModel(key->GetGameObject(), 1.0f);
        // BuildKeyModel leaves the model at its parent's origin, which is on the floor here, so it
        // is lifted afterwards.
        model->GetTransform()->SetLocalPosition({0, 0.45f, 0});
        if (s.KeyAnimated) {
            // The flag and the animator are set as a pair; a key without the plan's keyAnimated
            // gets neither.
            key->IsHavingAnimator = true;
            key->Animator = AnimatorOn(key->GetGameObject(), "Pickup");
        }
        stage.HasKeyOnStage = true;
        stage.Key = key;
        // The glow hangs from the room and not from the key, so moving or hiding the key's node
        // does not affect it. It lies 0.02 above the floor to stay clear of the floor quad.
        GameObject* glow = Shape(PrimitiveType::Cylinder, "KeyGlow", room, OnFloor(*s.Key, 0.02f),
                                 {1.1f, 0.01f, 1.1f}, Palette::KeyGlow);
        // Starts hidden; the stage keeps the reference through which it can be shown.
        glow->SetActive(false);
        stage.KeyParticle = glow;
    }
    for (auto& o : s.Outfits) {
        // Outfits are named by kind, so two of the same kind share a name; the stage's list, in
        // plan order, tells them apart.
        auto* outfit = Pickup(room, std::string(NameOf(o.Kind)), o.Kind, OnFloor(o.At), 0.5f);
        GameObject* model = Node("Model", outfit->GetGameObject(), {0, 0.35f, 0});
        BuildOutfitModel(model, o.Kind);
        Shape(PrimitiveType::Cylinder, "Pad", outfit->GetGameObject(), {0, 0.02f, 0}, {0.9f, 0.01f, 0.9f},
              Palette::OutfitPad);
        // Outfits get an animator regardless of the plan, unlike the key.
        outfit->IsHavingAnimator = true;
        outfit->Animator = AnimatorOn(outfit->GetGameObject(), "Pickup");
        stage.HasOutfitsOnStage = true;
        stage.Outfits.push_back(outfit);
    }
    // Checkpoints are not recorded on the stage here, unlike the other pickups.
    for (auto& c : s.Checkpoints) {
        auto* checkpoint = Pickup(room, std::string(NameOf(c.Kind)), c.Kind, OnFloor(c.At), 0.45f);
        GameObject* g = checkpoint->GetGameObject();
        Shape(PrimitiveType::Cylinder, "Base", g, {0, 0.03f, 0}, {0.7f, 0.03f, 0.7f}, Palette::Checkpoint);
        Shape(PrimitiveType::Cylinder, "Pole", g, {0, 0.5f, 0}, {0.06f, 0.5f, 0.06f}, Palette::White);
        // The flag flies towards the side its kind names. Centred 0.2 from the pole and 0.38 wide,
        // it runs from 0.01 to 0.39 on that side.
        float side = c.Kind == Collectable::CheckpointLeft ? -1.0f : 1.0f;
        Shape(PrimitiveType::Cube, "Flag", g, {side * 0.2f, 0.85f, 0}, {0.38f, 0.26f, 0.04f},
              Palette::Checkpoint);
    }
    for (size_t i = 0; i < s.Stealables.size(); ++i) {
        auto* loot =
            Pickup(room, "Loot" + std::to_string(i), Collectable::Stealable, OnFloor(s.Stealables[i]), 0.4f);
        GameObject* g = loot->GetGameObject();
        // There is no separate model node here, so the pickup itself is scaled and the bars below
        // are written at double size: a length of 0.7 comes out as 0.35.
        g->GetTransform()->SetLocalScale(Vector3::One() * 0.5f);
        Shape(PrimitiveType::Cube, "Bar", g, {-0.2f, 0.15f, 0}, {0.35f, 0.3f, 0.7f}, Palette::Gold);
        Shape(PrimitiveType::Cube, "Bar", g, {0.2f, 0.15f, 0}, {0.35f, 0.3f, 0.7f}, Palette::Gold);
        // The lower bars are centred at 0.15 and 0.3 tall, so they end at 0.3, where this one
        // begins.
        Shape(PrimitiveType::Cube, "Bar", g, {0, 0.45f, 0}, {0.35f, 0.3f, 0.7f}, Palette::Gold);
        stage.IsContainingStealableObjects = true;
        stage.Stealables.push_back(loot);
    }
}

} // namespace heist::content::drawescape
