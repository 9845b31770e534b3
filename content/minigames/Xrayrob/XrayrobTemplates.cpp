/*
 * Builds the minigame as one object tree from a RoomPlan. BuildMiniGame makes the camera, joystick
 * and gameplay component first, because the later builders take them as arguments and hand their
 * own parts to the gameplay: the bar, the objects, the detector and the money particles. Depth
 * runs along z, with the camera at -10, the scanner at 0 and the wall's front at 5, so a smaller z
 * is nearer the viewer and negative offsets bring details in front of their bodies. MakeTemplate
 * wraps the build in a function that makes a new tree on each call.
 */
#include "content/minigames/Xrayrob/XrayrobTemplates.h"

#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/MoneyBurst.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "content/minigames/shared/UiParts.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Level.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"
#include "minigames/shared/JoystickRatio_InputManager.h"

#include <cmath>
#include <string>

namespace heist::content::xrayrob {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// Objects must stand out further than furniture, or an overlapping cabinet would hide them: an
// object's front is at 4.65 - 0.3 = 4.35, a furniture body's at 4.78 - 0.2 = 4.58.
constexpr float ObjectDepth = 0.6f;
constexpr float FurnitureDepth = 0.4f;

GameObject* Box(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& scale,
                const Color& color, const Vector3& euler = {}) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(PrimitiveType::Cube), name, parent, at, scale,
                      color, euler, {art::MaterialStyle{art::Shading::Unlit}});
}

// The quarter turn about x points the cylinder's axis along z, so its round face looks at the
// camera; `diameter` therefore goes into the x and z scales, and y is the thickness.
GameObject* Disc(const std::string& name, GameObject* parent, const Vector3& at, float diameter,
                 const Color& color) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(PrimitiveType::Cylinder), name, parent, at,
                      {diameter, 0.05f, diameter}, color, {90, 0, 0},
                      {art::MaterialStyle{art::Shading::Unlit}});
}

// An annulus, white, for the ring's filled image.
std::shared_ptr<engine::Sprite> RingSprite() {
    // Drawn once on the first call; the backing ring and the filled ring share the same sprite and
    // differ only in the tint their images give it.
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int N = 128;
        auto tex = std::make_shared<engine::Texture2D>(N, N, engine::Color32(255, 255, 255, 0));
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Pixel centres map to -1..1 on both axes: x = 0 gives -0.992 and x = 127 gives
                // 0.992, which keeps the ring symmetric.
                float dx = (float(x) + 0.5f) / N * 2 - 1, dy = (float(y) + 0.5f) / N * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Solid between radii 0.78 and 0.98, with each edge fading over one pixel, since a
                // pixel is 2 / 128 wide and the factor N * 0.5 is its inverse. At r = 0.9 both
                // factors clamp to 1; at r = 0.975 the outer one is 0.005 * 64 = 0.32, giving
                // alpha 81.
                float inside = std::clamp((0.98f - r) * N * 0.5f, 0.0f, 1.0f) *
                               std::clamp((r - 0.78f) * N * 0.5f, 0.0f, 1.0f);
                if (inside > 0) tex->SetPixel(x, y, engine::Color32(255, 255, 255, uint8_t(inside * 255)));
            }
        tex->Apply();
        return engine::Sprite::FromTexture(tex, float(N));
    }();
    return sprite;
}

// The look of each stealable object, centred on its Model node.
void BuildObjectModel(ObjectKind kind, GameObject* model) {
    // The same SizeOf result sizes the collider in BuildObject, so a change there moves the look
    // and the hit area together. Bodies of full depth have their front at -0.3, which is why the
    // details on them sit just beyond that.
    Size2 s = SizeOf(kind);
    switch (kind) {
    case ObjectKind::Safe:
        Box("Body", model, {}, {s.W, s.H, ObjectDepth}, Palette::Object);
        Box("Door", model, {0, 0, -0.31f}, {s.W - 0.3f, s.H - 0.3f, 0.02f}, Palette::ObjectDetail);
        Disc("Dial", model, {0.1f, 0.1f, -0.34f}, 0.55f, Palette::Object);
        Box("Handle", model, {-0.45f, 0.1f, -0.34f}, {0.1f, 0.5f, 0.03f}, Palette::Object);
        break;
    case ObjectKind::JewelBox:
        // With s.H = 1 the body spans -0.495 to 0.255 and the lid 0.27 to 0.49, so a thin gap
        // shows between them and both stay within the collider's height.
        Box("Body", model, {0, -0.12f, 0}, {s.W, s.H - 0.25f, ObjectDepth}, Palette::Object);
        Box("Lid", model, {0, s.H * 0.5f - 0.12f, 0}, {s.W + 0.08f, 0.22f, ObjectDepth + 0.06f},
            Palette::ObjectDetail);
        Box("Gem", model, {0, -0.12f, -0.33f}, {0.28f, 0.28f, 0.05f}, Palette::Gem, {0, 0, 45});
        break;
    case ObjectKind::Laptop:
        Box("Screen", model, {0, 0.1f, 0}, {s.W, s.H - 0.2f, 0.08f}, Palette::Object);
        Box("Glass", model, {0, 0.12f, -0.05f}, {s.W - 0.2f, s.H - 0.4f, 0.02f}, Palette::ObjectDetail);
        // Spans z from -0.5 to 0.1, so the keyboard juts towards the viewer from under the thin
        // screen.
        Box("Keys", model, {0, -s.H * 0.5f + 0.06f, -0.2f}, {s.W + 0.1f, 0.12f, ObjectDepth},
            Palette::Object);
        break;
    case ObjectKind::Watch:
        // Each layer of the watch is centred nearer the viewer than the one before (0.05, -0.05,
        // -0.1, -0.14), so the later pieces show on top.
        Box("Strap", model, {0, 0, 0.05f}, {0.28f, s.H, 0.08f}, Palette::ObjectDetail);
        Disc("Face", model, {0, 0, -0.05f}, s.W * 0.78f, Palette::Object);
        Disc("Dial", model, {0, 0, -0.1f}, s.W * 0.55f, Palette::ObjectDetail);
        Box("Hand", model, {0, 0.1f, -0.14f}, {0.05f, 0.24f, 0.02f}, Palette::Gem);
        break;
    }
}

// Collider, animator and event detector sit on the object itself and the visible pieces under its
// Model child, so moving or scaling Model alone leaves the hit area where it is.
Xrayrob_Object* BuildObject(GameObject* room, const ObjectPlan& plan, int index) {
    GameObject* go = art::Node("Object" + std::to_string(index), room, ObjectCentre(plan));
    go->SetLayer(Xrayrob_Object::ObjectLayer);
    Size2 s = SizeOf(plan.Kind);
    go->AddComponent<engine::BoxCollider>()->SetSize({s.W, s.H, ObjectDepth});
    GameObject* model = art::Node("Model", go);
    BuildObjectModel(plan.Kind, model);
    auto* object = go->AddComponent<Xrayrob_Object>();
    auto* animator = go->AddComponent<engine::Animator>();
    // Controller returns null when the file is missing or fails to load; the object is then built
    // without a controller instead of failing the whole room.
    if (auto c = art::Controller(Owner, "Object")) animator->SetController(c);
    object->_animator = animator;
    object->_animEvent = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    return object;
}

void BuildFurniture(GameObject* room, const FurniturePlan& plan, int index) {
    // Leaves 0.02 between the body's back and the wall's front: the centre is 5 - 0.2 - 0.02 =
    // 4.78 and the back 4.98.
    float z = WallZ - FurnitureDepth * 0.5f - 0.02f;
    GameObject* go = art::Node("Furniture" + std::to_string(index), room, {plan.X, plan.Y, z});
    go->AddComponent<engine::BoxCollider>()->SetSize({plan.W, plan.H, FurnitureDepth});
    Box("Body", go, {}, {plan.W, plan.H, FurnitureDepth}, Palette::Furniture);
    // Edges read as the bones of the furniture under the scan.
    float e = 0.06f;
    // The four bars lie inside the outline, as each is moved in by half its thickness, and span z
    // -0.22 to -0.20, right on the body's front at -0.2. At the body's own depth they would be
    // buried in it.
    Box("Top", go, {0, plan.H * 0.5f - e * 0.5f, -0.21f}, {plan.W, e, 0.02f}, Palette::FurnitureEdge);
    Box("Bottom", go, {0, -plan.H * 0.5f + e * 0.5f, -0.21f}, {plan.W, e, 0.02f}, Palette::FurnitureEdge);
    Box("Left", go, {-plan.W * 0.5f + e * 0.5f, 0, -0.21f}, {e, plan.H, 0.02f}, Palette::FurnitureEdge);
    Box("Right", go, {plan.W * 0.5f - e * 0.5f, 0, -0.21f}, {e, plan.H, 0.02f}, Palette::FurnitureEdge);
    switch (plan.Kind) {
    case FurnitureKind::Cabinet:
    case FurnitureKind::Desk:
        // Two lines at a sixth of the height above and below the centre (0.5 - 1/3 and 0.5 - 2/3)
        // divide the front into three equal drawers.
        for (int i = 1; i < 3; ++i)
            Box("Drawer" + std::to_string(i), go, {0, plan.H * (0.5f - float(i) / 3.0f), -0.21f},
                {plan.W - 0.2f, e, 0.02f}, Palette::FurnitureEdge);
        break;
    case FurnitureKind::Sofa:
        Box("Seat", go, {0, -plan.H * 0.15f, -0.21f}, {plan.W - 0.3f, e, 0.02f}, Palette::FurnitureEdge);
        break;
    case FurnitureKind::Picture:
        Box("Canvas", go, {0, 0, -0.21f}, {plan.W - 0.4f, plan.H - 0.4f, 0.02f}, Palette::Wall);
        break;
    case FurnitureKind::Lamp:
        // Twice as wide as the plan and centred on its top edge, so it rises 0.25 above the
        // collider, which still covers only W by H.
        Box("Shade", go, {0, plan.H * 0.5f, -0.1f}, {plan.W * 2.0f, 0.5f, 0.3f}, Palette::FurnitureEdge);
        break;
    case FurnitureKind::Shelf:
        break;
    }
}

// Room stays at the root's origin, so plan coordinates serve directly as local positions. Objects
// enter the gameplay's list in plan order, and their index there matches the number in their name.
void BuildRoom(GameObject* root, const RoomPlan& plan, Xrayrob_Gameplay* gameplay) {
    GameObject* room = art::Node("Room", root);
    room->AddComponent<Xrayrob_Level>();
    float height = plan.CeilingY - plan.FloorY, midY = (plan.CeilingY + plan.FloorY) * 0.5f;
    // The wall reaches past the room so a ray that misses everything still meets another layer.
    GameObject* wall = art::Node("Wall", room, {0, midY, WallZ + 0.1f});
    // The wall's centre is at WallZ + 0.1 and its depth 0.2, which puts the front face exactly on
    // WallZ. It is twice as wide and three times as high as the room.
    wall->AddComponent<engine::BoxCollider>()->SetSize({plan.HalfWidth * 4, height * 3, 0.2f});
    Box("Face", wall, {}, {plan.HalfWidth * 4, height * 3, 0.2f}, Palette::Night);
    Box("Room", wall, {0, 0, -0.11f}, {plan.HalfWidth * 2, height, 0.01f}, Palette::Wall);
    for (int i = 1; i < 8; ++i) {
        float y = plan.FloorY + height * float(i) / 8.0f - midY;
        Box("Line" + std::to_string(i), wall, {0, y, -0.12f}, {plan.HalfWidth * 2, 0.03f, 0.01f},
            Palette::WallLine);
    }
    // The slab is lowered by half its thickness so that its top surface lies at FloorY. It runs
    // from z -0.5 to 5.5, from just before the scanner's plane to behind the wall's face.
    GameObject* floor = art::Node("Floor", room, {0, plan.FloorY - 0.1f, WallZ * 0.5f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({plan.HalfWidth * 2, 0.2f, WallZ + 1});
    Box("Face", floor, {}, {plan.HalfWidth * 2, 0.2f, WallZ + 1}, Palette::Floor);
    for (size_t i = 0; i < plan.Furniture.size(); ++i)
        BuildFurniture(room, plan.Furniture[i], int(i));
    for (size_t i = 0; i < plan.Objects.size(); ++i)
        gameplay->_objects.push_back(BuildObject(room, plan.Objects[i], int(i)));
}

engine::ui::Image* RingImage(GameObject* parent, const std::string& name, const Color& color, bool filled) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->SetFill();
    auto* image = go->AddComponent<engine::ui::Image>();
    image->Sprite = RingSprite();
    image->Color = color;
    image->RaycastTarget = false;
    // The filled ring starts at 0 and stays invisible until its fill amount is raised; the backing
    // ring skips this and is drawn whole.
    if (filled) {
        image->Type = engine::ui::ImageType::Filled;
        image->FillMethod = engine::ui::FillMethod::Radial360;
        image->FillOrigin = 2;
        image->SetFillAmount(0.0f);
    }
    return image;
}

// Detector and movement share the Scanner node and hold pointers to each other, so both components
// must exist before the wiring at the end. The gameplay receives the detector and the money
// particles here.
Xrayrob_DeviceDetector* BuildScanner(GameObject* root, engine::Camera* camera,
                                     JoystickRatio_InputManager* input, Xrayrob_Gameplay* gameplay) {
    GameObject* scannerRoot = art::Node("ScannerRoot", root, {0, 0, ScannerZ});
    GameObject* scanner = art::Node("Scanner", scannerRoot, {0, BoxCentreY, 0});
    auto* detector = scanner->AddComponent<Xrayrob_DeviceDetector>();
    auto* movement = scanner->AddComponent<Xrayrob_DeviceMovement>();
    float lift = Xrayrob_DeviceDetector::RayLift, r = RingDiameter * 0.5f;
    // The handle's top meets the ring's lower edge at lift - r and it ends 1.1 below; the grip
    // covers the last 0.3 of it, slightly nearer the viewer.
    Box("Handle", scanner, {0, lift - r - 0.55f, 0.05f}, {0.26f, 1.1f, 0.1f}, Palette::Handle);
    Box("Grip", scanner, {0, lift - r - 0.95f, 0.02f}, {0.32f, 0.3f, 0.12f}, Color(0.44f, 0.48f, 0.53f));
    GameObject* lens = GameObject::Create("Lens", scanner);
    auto* rect = lens->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    lens->GetTransform()->SetLocalPosition({0, lift, 0});
    // The lens is laid out in 100 canvas units and scaled by 1.2 / 100 = 0.012, so the ring is
    // RingDiameter wide in the world and the 8-unit dot about 0.1.
    lens->GetTransform()->SetLocalScale(Vector3::One() * (RingDiameter / 100.0f));
    auto* canvas = lens->AddComponent<engine::ui::Canvas>();
    canvas->RenderMode = engine::ui::RenderMode::WorldSpace;
    canvas->WorldCamera = camera;
    RingImage(lens, "RingBack", Palette::RingBack, false);
    auto* ring = RingImage(lens, "Ring", Palette::Ring, true);
    GameObject* dot = GameObject::Create("Centre", lens);
    auto* dotRect = dot->AddComponent<engine::RectTransform>();
    dotRect->SetSizeDelta({8, 8});
    auto* dotImage = dot->AddComponent<engine::ui::Image>();
    dotImage->Color = Palette::Ring;
    dotImage->RaycastTarget = false;

    auto* ps = art::BuildMoneyBurst(scanner, {0, lift, -0.2f}, {Palette::Money});

    movement->_input = input;
    movement->_detector = detector;
    // The limits apply to the scanner's pivot: x from -4.2 to 4.2, y from -1.2 - 5.5 = -6.7 to
    // -1.2 + 5.5 = 4.3. ScannerRoot sits at x and y 0, so local and root coordinates agree.
    movement->_leftClamp = -BoxHalfWidth;
    movement->_rightClamp = BoxHalfWidth;
    movement->_downClamp = BoxCentreY - BoxHalfHeight;
    movement->_upClamp = BoxCentreY + BoxHalfHeight;
    detector->_movement = movement;
    detector->_filledTarget = ring;
    detector->_rayCamera = camera->GetTransform();
    gameplay->_device = detector;
    gameplay->_moneyParticle = ps;
    return detector;
}

void BuildBar(GameObject* canvasObject, Xrayrob_Gameplay* gameplay) {
    gameplay->_filledBar =
        art::BuildFillBar(canvasObject, "Bar", "LOOT", {50, -330}, {Palette::BarBack, Palette::BarFill});
}

GameObject* BuildMiniGame(const RoomPlan& plan) {
    GameObject* root = GameObject::CreateDetached("Xrayrob");
    // Switched off before any component is added and returned that way, so whoever uses the tree
    // has to activate it. Fields are assigned after AddComponent, and Awake code that reads them,
    // such as FieldOfViewFit's, needs them in place.
    root->SetActive(false);
    auto* game = root->AddComponent<Xrayrob_Minigame>();
    game->_gameType = Managers::MiniGameTypes::XRayRob;
    // Nothing to lose: no second chance.
    game->_hasFailScreen = false;
    game->_hasOwnRestartSystem = plan.HasOwnRestartSystem;
    game->_hasOwnKeyCollectionImplementation = plan.HasOwnKeyCollection;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.6f, 0.6f, 0.6f, 1.0f);

    GameObject* cameraObject = art::Node("Camera", root, {0, 0, CameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Night;
    camera->Near = 0.5f;
    camera->Far = 40.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    // At the scanner's plane, 10 away, 52 degrees shows 10 * tan(26) = 4.88 to each side. The ring
    // reaches 4.2 + 0.6 = 4.8 at its limit, so it stays in view; widening the box or the ring
    // calls for a wider angle.
    fit->HorizontalFieldOfView = 52.0f;
    fit->MinVerticalFieldOfView = 64.0f;
    game->_camera = camera;

    // The whole screen is the joystick.
    art::TouchCanvas touch = art::BuildTouchCanvas(root);
    GameObject* canvasObject = touch.Canvas->GetGameObject();
    game->_canvas = touch.Canvas;
    auto* joystick = touch.Input->AddComponent<JoystickRatio_InputManager>();
    art::UiText(canvasObject, "Hint", "Hold and drag to scan the room", 48, {0.5f, 0}, {0, 300}, {960, 90});

    // Has to exist before the three builders below, which store their results in it.
    auto* gameplay = art::Node("Gameplay", root)->AddComponent<Xrayrob_Gameplay>();
    gameplay->_maxScore = plan.MaxScore;
    game->_gamePlay = gameplay;
    BuildBar(canvasObject, gameplay);
    BuildRoom(root, plan, gameplay);
    BuildScanner(root, camera, joystick, gameplay);
    return root;
}

} // namespace

Vector3 ObjectCentre(const ObjectPlan& plan) {
    // Half the depth plus 0.05 keeps the object's back at 4.95, clear of the painted wall lines,
    // which reach out to 4.975.
    return {plan.X, plan.Y, WallZ - ObjectDepth * 0.5f - 0.05f};
}

engine::Template MakeTemplate(const RoomPlan& room) {
    // The plan is captured by copy, so the caller's RoomPlan may be gone by the time the template
    // is built.
    return engine::Template(TemplateName, [room] { return BuildMiniGame(room); });
}

} // namespace heist::content::xrayrob
