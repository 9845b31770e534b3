/*
 * Builds the minigame and its rooms as detached object trees, each wrapped in a template whose
 * function runs the build. MakeTemplate turns every room plan into its own template first, and
 * BuildMiniGame then hands that list to the manager as its levels, so the rooms are not children
 * of the minigame. Both trees share one set of coordinates: x is centred, y 0 is the floor, the
 * front wall stands at z 0 and the room runs towards positive z. The camera starts at negative z,
 * so a part's front is its lower z side. BuildRoom collects the valuables in
 * HouseRobberyLevelData.
 */
#include "content/minigames/HouseRobbery/HouseRobberyTemplates.h"

#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/MoneyBurst.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/UiParts.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Input/InputEventHandler.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/HouseRobbery/HouseRobberyCamera.h"
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"
#include "minigames/HouseRobbery/HouseRobberyCollectibleCollider.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"
#include "minigames/HouseRobbery/HouseRobberyWeightBar.h"

#include <string>

namespace heist::content::houserobbery {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;
namespace HR = ::HouseRobbery;

// Takes scale before rotation. The mesh is the shared primitive, so a part gets its size from its
// scale alone and the mesh must not be edited for one part.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& scale, const Color& color, const Vector3& euler = {}) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, scale, color, euler);
}
GameObject* Box(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& scale,
                const Color& color, const Vector3& euler = {}) {
    return Shape(PrimitiveType::Cube, name, parent, at, scale, color, euler);
}

// The animator is added and returned even when no controller is found under that name; it then
// simply has none set.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, controller)) animator->SetController(c);
    return animator;
}

// The valuable's look on its Model node, standing on y 0; its size for the collider.
Vector3 BuildValuableModel(ValuableKind kind, GameObject* model) {
    // The returned sizes are written by hand, not measured from the parts, so a change to the
    // boxes needs a matching change to the size: BuildValuable places the label and the touch box
    // by it. The Tv's body spans y 0.05 to 1.05 and its foot 0 to 0.06, which gives the height of
    // 1.1.
    switch (kind) {
    case ValuableKind::Tv:
        Box("Body", model, {0, 0.55f, 0}, {1.6f, 1.0f, 0.12f}, Palette::Dark);
        // Its back face lies on the body's front face: the body ends at z -0.06 and the screen
        // spans -0.08 to -0.06. Set any deeper, it would vanish inside the body.
        Box("Screen", model, {0, 0.57f, -0.07f}, {1.45f, 0.85f, 0.02f}, Palette::Screen);
        Box("Foot", model, {0, 0.03f, 0}, {0.6f, 0.06f, 0.35f}, Palette::Dark);
        return {1.6f, 1.1f, 0.4f};
    case ValuableKind::Painting:
        Box("Frame", model, {0, 0, 0}, {1.3f, 1.0f, 0.08f}, Palette::Gold);
        Box("Canvas", model, {0, 0, -0.05f}, {1.1f, 0.8f, 0.02f}, Palette::Art);
        Shape(PrimitiveType::Sphere, "Sun", model, {0.25f, 0.15f, -0.07f}, {0.3f, 0.3f, 0.02f},
              Palette::Gold);
        return {1.3f, 1.0f, 0.3f};
    case ValuableKind::Vase:
        Shape(PrimitiveType::Sphere, "Belly", model, {0, 0.35f, 0}, {0.55f, 0.6f, 0.55f}, Palette::Vase);
        Shape(PrimitiveType::Cylinder, "Neck", model, {0, 0.75f, 0}, {0.25f, 0.2f, 0.25f}, Palette::Vase);
        return {0.6f, 0.9f, 0.6f};
    case ValuableKind::Cash:
        // The middle stack is the tall one, and all three rest on y 0: for i = 1 the centre is
        // 0.22 and the height 0.44, for i = 0 and 2 they are 0.1 and 0.2.
        for (int i = 0; i < 3; ++i)
            Box("Stack" + std::to_string(i), model, {float(i - 1) * 0.3f, 0.1f + float(i % 2) * 0.12f, 0},
                {0.28f, 0.2f + float(i % 2) * 0.24f, 0.5f}, Palette::Cash);
        Box("Band", model, {0, 0.12f, -0.26f}, {0.9f, 0.06f, 0.02f}, Palette::Sheet);
        return {1.0f, 0.5f, 0.6f};
    case ValuableKind::Laptop:
        Box("Base", model, {0, 0.03f, 0}, {0.9f, 0.06f, 0.6f}, Palette::Silver);
        // Lid and screen carry the same tilt, which keeps them parallel; change one angle and the
        // screen cuts through the lid.
        Box("Lid", model, {0, 0.3f, 0.3f}, {0.9f, 0.55f, 0.04f}, Palette::Silver, {-12, 0, 0});
        Box("Screen", model, {0, 0.3f, 0.27f}, {0.8f, 0.45f, 0.02f}, Palette::Screen, {-12, 0, 0});
        return {1.0f, 0.7f, 0.8f};
    case ValuableKind::Jewels:
        Box("Box", model, {0, 0.15f, 0}, {0.8f, 0.3f, 0.5f}, Palette::Gem);
        Box("Lid", model, {0, 0.42f, 0.22f}, {0.82f, 0.4f, 0.05f}, Palette::Gem, {-20, 0, 0});
        Shape(PrimitiveType::Sphere, "Pearl1", model, {-0.2f, 0.33f, -0.05f}, {0.18f, 0.18f, 0.18f},
              Palette::Sheet);
        Shape(PrimitiveType::Sphere, "Gold", model, {0.15f, 0.33f, 0}, {0.2f, 0.2f, 0.2f}, Palette::Gold);
        return {0.9f, 0.7f, 0.6f};
    }
    // Reached only by a value outside the cases above: no parts are built, but the label and the
    // touch box still get a usable size.
    return {1, 1, 1};
}

// The model comes first because its size places everything after it. The index only makes the
// node's name unique within the room.
HR::HouseRobberyCollectible* BuildValuable(GameObject* room, const ValuablePlan& plan, int index) {
    GameObject* go = art::Node("Valuable" + std::to_string(index), room, {plan.X, plan.Y, plan.Z});
    GameObject* model = art::Node("Model", go);
    Vector3 size = BuildValuableModel(plan.Kind, model);
    AnimatorOn(go, "Valuable");
    go->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* valuable = go->AddComponent<HR::HouseRobberyCollectible>();
    valuable->_reward = plan.Reward;
    valuable->_weight = plan.Weight;
    // The label floats above the valuable; it is turned to the camera once the camera is in.
    GameObject* money = art::Node("Money", go, {0, size.y + 0.3f, -0.1f});
    // The backing lies 0.02 behind the text in z, so the two flat surfaces do not share a depth
    // and flicker. The Money node itself hangs 0.3 above the model's height: 1.1 + 0.3 = 1.4 for a
    // Tv.
    art::Shape(Owner, engine::Mesh::SharedPrimitive(PrimitiveType::Quad), "Back", money, {0, 0, 0.02f},
               {1.25f, 0.44f, 1}, Palette::LabelBack, {}, {art::MaterialStyle{art::Shading::Unlit}});
    // Large enough that a label on the far wall still reads "+400 $", plus sign and all.
    valuable->_moneyText = art::Label("Text", money, {}, HR::HouseRobberyCollectible::LabelFor(plan.Reward),
                                      0.27f, Palette::LabelText);
    // The valuable keeps the whole Money node, so switching that one object shows or hides backing
    // and text together. It starts hidden.
    valuable->_moneyIndicator = money;
    money->SetActive(false);
    // A touch box a little larger than the model, so a thumb finds it.
    GameObject* hit = art::Node("Hit", go, {0, size.y * 0.5f, 0});
    // The extra 0.3 is split over both sides, 0.15 each. A vase of 0.6 x 0.9 x 0.6 gets a box of
    // 0.9 x 1.2 x 0.9, centred at y 0.45.
    hit->AddComponent<engine::BoxCollider>()->SetSize(size + Vector3(0.3f, 0.3f, 0.3f));
    // The handler and the collectible's collider script sit on the same node as the BoxCollider,
    // since that is the object a ray hits; the valuable itself is its parent.
    hit->AddComponent<InputEventHandler>();
    hit->AddComponent<HR::HouseRobberyCollectibleCollider>();
    return valuable;
}

// The node stands on the floor at the middle of the piece, and every part is worked out from the
// plan's width W, height H and depth D.
void BuildFurniture(GameObject* room, const FurniturePlan& plan, int index) {
    GameObject* go = art::Node("Furniture" + std::to_string(index), room, {plan.X, 0, plan.Z});
    switch (plan.Kind) {
    case FurnitureKind::Table:
        // The top face ends exactly at H, so a valuable placed at y = H rests on it. The legs are
        // H - 0.1 tall and meet its underside.
        Box("Top", go, {0, plan.H - 0.05f, 0}, {plan.W, 0.1f, plan.D}, Palette::Wood);
        // The low bit of i picks the side in x and the high bit the side in z: 0 is left front, 1
        // right front, 2 left back, 3 right back. Leg centres are 0.1 in from the edges, which
        // leaves 0.05 of overhang.
        for (int i = 0; i < 4; ++i) {
            float x = (i % 2 ? 1 : -1) * (plan.W * 0.5f - 0.1f),
                  z = (i / 2 ? 1 : -1) * (plan.D * 0.5f - 0.1f);
            Box("Leg" + std::to_string(i), go, {x, (plan.H - 0.1f) * 0.5f, z}, {0.1f, plan.H - 0.1f, 0.1f},
                Palette::Wood);
        }
        break;
    case FurnitureKind::Cabinet:
    case FurnitureKind::Stand:
        Box("Body", go, {0, plan.H * 0.5f, 0}, {plan.W, plan.H, plan.D}, Palette::Wood);
        // A thin strip laid on the front face: it starts at z -D/2 and stands out by 0.02, so it
        // is not buried in the body.
        Box("Line", go, {0, plan.H * 0.5f, -plan.D * 0.5f - 0.01f}, {plan.W - 0.1f, 0.04f, 0.02f},
            Palette::FloorLine);
        break;
    // The sofa faces positive x: its back fills the left fifth of the width, from -0.5 W to -0.3
    // W. It rises from 0.3 H to 1.1 H, slightly above the plan's height.
    case FurnitureKind::Sofa:
        Box("Seat", go, {0, plan.H * 0.3f, 0}, {plan.W, plan.H * 0.6f, plan.D}, Palette::Fabric);
        Box("Back", go, {-plan.W * 0.4f, plan.H * 0.7f, 0}, {plan.W * 0.2f, plan.H * 0.8f, plan.D},
            Palette::Fabric);
        break;
    // The layers are shares of H that meet: the frame reaches 0.6 H and the sheet fills 0.6 H to
    // 0.9 H. The headboard at the far end rises to 1.6 H, so H is not the highest point of a bed.
    case FurnitureKind::Bed:
        Box("Frame", go, {0, plan.H * 0.3f, 0}, {plan.W, plan.H * 0.6f, plan.D}, Palette::Wood);
        Box("Sheet", go, {0, plan.H * 0.75f, -0.1f}, {plan.W - 0.1f, plan.H * 0.3f, plan.D - 0.3f},
            Palette::Sheet);
        Box("Head", go, {0, plan.H, plan.D * 0.5f}, {plan.W, plan.H * 1.2f, 0.15f}, Palette::Wood);
        break;
    }
}

GameObject* BuildRoom(const RoomPlan& plan, int index) {
    GameObject* root = GameObject::CreateDetached("Room" + std::to_string(index));
    auto* data = root->AddComponent<HR::HouseRobberyLevelData>();
    // Floor and walls are 0.1 thick and moved outwards by half of that, so their inner faces lie
    // exactly on y 0, the half width and the depth. There is no front wall here; BuildDoor makes
    // it as part of the minigame.
    Box("Floor", root, {0, -0.05f, RoomDepth * 0.5f}, {RoomHalfWidth * 2, 0.1f, RoomDepth}, Palette::Floor);
    // Seven lines divide the floor into eight boards, a quarter of the half width apart; i = 4
    // falls on x 0. They rise 0.01 above the floor, which keeps them visible.
    for (int i = 1; i < 8; ++i)
        Box("Board" + std::to_string(i), root,
            {-RoomHalfWidth + float(i) * RoomHalfWidth / 4, 0.005f, RoomDepth * 0.5f},
            {0.03f, 0.01f, RoomDepth}, Palette::FloorLine);
    Box("Back", root, {0, RoomHeight * 0.5f, RoomDepth + 0.05f}, {RoomHalfWidth * 2, RoomHeight, 0.1f},
        Palette::BackWall);
    Box("Left", root, {-RoomHalfWidth - 0.05f, RoomHeight * 0.5f, RoomDepth * 0.5f},
        {0.1f, RoomHeight, RoomDepth}, Palette::Wall);
    Box("Right", root, {RoomHalfWidth + 0.05f, RoomHeight * 0.5f, RoomDepth * 0.5f},
        {0.1f, RoomHeight, RoomDepth}, Palette::Wall);
    for (size_t i = 0; i < plan.Furniture.size(); ++i)
        BuildFurniture(root, plan.Furniture[i], int(i));
    // Collectibles keeps the plan's order, so entry i is the node named "Valuable" plus i.
    for (size_t i = 0; i < plan.Valuables.size(); ++i)
        data->Collectibles.push_back(BuildValuable(root, plan.Valuables[i], int(i)));
    return root;
}

// The front wall the camera walks in through, with the door that opens.
engine::Animator* BuildDoor(GameObject* root) {
    // The opening is 1.8 wide and 2.6 high, and three boxes fill the wall around it. Each side
    // panel reaches from the door's edge to the room's half width. The room must be wider and
    // higher than the opening, or the boxes get negative sizes.
    GameObject* front = art::Node("Front", root);
    float doorHalf = 0.9f, doorHeight = 2.6f;
    float side = RoomHalfWidth - doorHalf;
    Box("Left", front, {-doorHalf - side * 0.5f, RoomHeight * 0.5f, 0}, {side, RoomHeight, 0.2f},
        Palette::Front);
    Box("Right", front, {doorHalf + side * 0.5f, RoomHeight * 0.5f, 0}, {side, RoomHeight, 0.2f},
        Palette::Front);
    Box("Lintel", front, {0, (RoomHeight + doorHeight) * 0.5f, 0},
        {doorHalf * 2, RoomHeight - doorHeight, 0.2f}, Palette::Front);
    // The hinge node stands at the opening's left edge and the panel is shifted right by half its
    // width, so turning the node swings the door about that edge. With the panel centred on the
    // hinge it would spin about its middle.
    GameObject* hinge = art::Node("Door", front, {-doorHalf, 0, -0.05f});
    GameObject* leaf = art::Node("Leaf", hinge);
    Box("Panel", leaf, {doorHalf, doorHeight * 0.5f, 0}, {doorHalf * 2, doorHeight, 0.08f}, Palette::Door);
    Shape(PrimitiveType::Sphere, "Knob", leaf, {doorHalf * 1.8f, doorHeight * 0.45f, -0.08f},
          {0.12f, 0.12f, 0.12f}, Palette::Gold);
    return AnimatorOn(hinge, "Door");
}

// The bar component goes on the fill's own object, not on the canvas.
HR::HouseRobberyWeightBar* BuildBar(GameObject* canvasObject) {
    auto* fill =
        art::BuildFillBar(canvasObject, "WeightBar", "BAG", {50, -330}, {Palette::BarBack, Palette::BarFill});
    return fill->GetGameObject()->AddComponent<HR::HouseRobberyWeightBar>();
}

GameObject* BuildMiniGame(const std::vector<engine::Template>& rooms) {
    GameObject* root = GameObject::CreateDetached("HouseRobbery");
    // Switched off before any component is added and returned that way, so the manager's fields
    // are all set before the tree is activated. Nothing here switches it on.
    root->SetActive(false);
    auto* game = root->AddComponent<HR::HouseRobberyMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::HouseRobbery;
    // Nothing to lose: no second chance.
    game->_hasFailScreen = false;
    // The limit is the same for every room; the weights that count towards it come from each
    // room's plan.
    game->_maxWeight = BagLimit;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.55f, 0.55f, 0.58f, 1.0f);
    game->_levels = rooms;

    // Starts 4.5 in front of the wall, centred on the door. At 1.7 it is below the lintel, which
    // begins at 2.6, so a level walk forward passes through the opening.
    GameObject* cameraObject = art::Node("Camera", root, {0, 1.7f, -4.5f}, {6, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Night;
    camera->Near = 0.3f;
    camera->Far = 40.0f;
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    fit->HorizontalFieldOfView = 76.0f;
    fit->MinVerticalFieldOfView = 60.0f;
    fit->MaxVerticalFieldOfView = 112.0f;
    AnimatorOn(cameraObject, "Camera");
    cameraObject->AddComponent<Utilities::AnimEventTriggerDetector>();
    cameraObject->AddComponent<HR::HouseRobberyCamera>();
    game->_camera = camera;
    // The money bursts up under the bar, in front of the camera wherever it stands.
    auto* ps = art::BuildMoneyBurst(cameraObject, {0, 2.3f, 3.0f}, {Palette::Cash, 0.6f, 1.2f, 0.08f, 0.14f});
    game->_particleSystem = ps;
    game->_doorAnimator = BuildDoor(root);

    // Taps reach the loot's colliders through the camera: the canvas holds no touch area.
    auto* canvas = art::BuildScaledCanvas(root);
    GameObject* canvasObject = canvas->GetGameObject();
    game->_canvas = canvas;
    game->_weightBar = BuildBar(canvasObject);
    art::UiText(canvasObject, "Hint", "Tap the loot to fill your bag", 48, {0.5f, 0}, {0, 300}, {960, 90});
    return root;
}

} // namespace

// The template's name counts from 1 while the room's node counts from 0: index 0 gives
// "HouseRobbery.1", which builds "Room0". The plan is captured by value, so the template does not
// depend on the caller's copy staying alive.
engine::Template MakeRoomTemplate(const RoomPlan& room, int index) {
    return engine::Template("HouseRobbery." + std::to_string(index + 1),
                            [room, index] { return BuildRoom(room, index); });
}

// The order of the plans becomes the order of the manager's levels. No room is built here, only
// templates. An empty list still gives a minigame, with no levels in it.
engine::Template MakeTemplate(const std::vector<RoomPlan>& rooms) {
    std::vector<engine::Template> templates;
    for (size_t i = 0; i < rooms.size(); ++i)
        templates.push_back(MakeRoomTemplate(rooms[i], int(i)));
    return engine::Template(TemplateName, [templates] { return BuildMiniGame(templates); });
}

} // namespace heist::content::houserobbery
