/*
 * Builds the whole shop in code from the level plans. Levels finds and parses the level files
 * once, and MakeTemplate wraps BuildMiniGame, which makes the root, the camera, the scenery, the
 * canvas and one object a level. The builders set the game components' fields directly, so the
 * objects are joined up here and not by lookups later. Shop, bag, thief and canvas are shared by
 * all levels; the owner, the items and their shadows belong to each level.
 */
#include "content/minigames/CollectUnnoticed/CollectUnnoticedTemplates.h"

#include "content/minigames/CollectUnnoticed/CollectUnnoticedArt.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedHint.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedShadow.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"
#include "services/boot/ContentPath.h"

#include <algorithm>

namespace heist::content::collectunnoticed {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The walls are centred on the half sizes, so each takes half its thickness from the inside: the
// free half width is 0.65 - 0.06 = 0.59.
constexpr float BagHalfWidth = 0.65f;
constexpr float BagHalfDepth = 0.5f;
constexpr float BagHeight = 0.8f;
constexpr float BagWall = 0.12f;

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position = {},
                 const Vector3& euler = {}) {
    return art::Node(name, parent, position, euler);
}

// Size is in the object's own space, before its scale. A unit box therefore fits a scaled cube
// exactly, while an unscaled node such as an item needs its real size.
void Solid(GameObject* go, const Vector3& size, const Vector3& center = {}) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
}

void BuildShop(GameObject* root) {
    GameObject* shop = Node("Shop", root);
    // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0, the height all the
    // rest is measured from.
    GameObject* floor =
        Shape(PrimitiveType::Cube, "Floor", shop, {0, -0.05f, 1.0f}, {12, 0.1f, 12}, Palette::Floor);
    Solid(floor, {1, 1, 1});
    // Five strips, 1.6 apart, from x = -3.2 to 3.2. Their tops stand at 0.007, just over the
    // floor, so the two surfaces do not share a plane and flicker.
    for (int i = -2; i <= 2; ++i)
        Shape(PrimitiveType::Cube, "Tile" + std::to_string(i + 2), shop, {float(i) * 1.6f, 0.002f, 2.6f},
              {0.8f, 0.01f, 5.0f}, Palette::FloorTile);
    // The shop front the owner watches: a window and the door.
    Shape(PrimitiveType::Cube, "Front", shop, {0, 2.5f, 4.2f}, {12, 5.0f, 0.2f}, Palette::Wall);
    // The wall's near face is at z = 4.1. Window and door reach out to 4.055, and the door's glass
    // begins there and ends at 4.025, so each layer shows in front of the last.
    Shape(PrimitiveType::Cube, "Window", shop, {-1.6f, 2.2f, 4.08f}, {2.4f, 1.6f, 0.05f}, Palette::Window);
    Shape(PrimitiveType::Cube, "Door", shop, {1.6f, 1.3f, 4.08f}, {1.1f, 2.6f, 0.05f}, Palette::Door);
    Shape(PrimitiveType::Cube, "DoorGlass", shop, {1.6f, 1.8f, 4.04f}, {0.7f, 0.9f, 0.03f}, Palette::Window);
    // Shelves at the sides.
    for (float side : {-1.0f, 1.0f}) {
        Shape(PrimitiveType::Cube, "Shelf", shop, {side * 3.4f, 1.2f, 2.0f}, {0.5f, 2.4f, 3.0f},
              Palette::Shelf);
        // Rows at heights 0.55, 1.25 and 1.95. The goods reach 0.05 further into the room than the
        // shelf, or its solid cube would hide them.
        for (int row = 0; row < 3; ++row)
            Shape(PrimitiveType::Cube, "Goods", shop, {side * 3.3f, 0.55f + 0.7f * float(row), 2.0f},
                  {0.4f, 0.3f, 2.6f}, row % 2 ? Palette::Box : Palette::Bottle);
    }
    // The counter the items lie on.
    GameObject* counter = Shape(PrimitiveType::Cube, "Counter", shop, {0, CounterTop * 0.5f - 0.03f, 0},
                                {5.2f, CounterTop - 0.06f, 1.2f}, Palette::Counter);
    Solid(counter, {1, 1, 1});
    Shape(PrimitiveType::Cube, "CounterTop", shop, {0, CounterTop - 0.03f, 0}, {5.4f, 0.06f, 1.3f},
          Palette::CounterTop);
}

// An open bag on the floor: a bottom and four walls the bagged items rest on.
void BuildBag(GameObject* root) {
    GameObject* bag = Node("Bag", root, {BagX, 0, BagZ});
    // Every part made here is solid. Each is centred at half its own height, so all of them stand
    // on the floor; change a height and its centre must change with it.
    auto part = [&](const std::string& name, const Vector3& at, const Vector3& size, const Color& c) {
        Solid(Shape(PrimitiveType::Cube, name, bag, at, size, c), {1, 1, 1});
    };
    part("Bottom", {0, 0.06f, 0}, {BagHalfWidth * 2, 0.12f, BagHalfDepth * 2}, Palette::BagInside);
    part("Back", {0, BagHeight * 0.5f, BagHalfDepth}, {BagHalfWidth * 2, BagHeight, BagWall}, Palette::Bag);
    // The wall nearest the camera is the lowest, 0.64 against 0.72 at the sides and 0.8 at the
    // back, which leaves the view into the bag open.
    part("Front", {0, BagHeight * 0.4f, -BagHalfDepth}, {BagHalfWidth * 2, BagHeight * 0.8f, BagWall},
         Palette::Bag);
    part("Left", {-BagHalfWidth, BagHeight * 0.45f, 0}, {BagWall, BagHeight * 0.9f, BagHalfDepth * 2},
         Palette::Bag);
    part("Right", {BagHalfWidth, BagHeight * 0.45f, 0}, {BagWall, BagHeight * 0.9f, BagHalfDepth * 2},
         Palette::Bag);
    // Laid against the front wall's outer face, at 0.5 + 0.06 = 0.56 from the middle. It is made
    // without part, so it gets no box from Solid.
    Shape(PrimitiveType::Cube, "Dollar", bag, {0, BagHeight * 0.4f, -BagHalfDepth - 0.07f},
          {0.36f, 0.36f, 0.02f}, Palette::Money);
}

// The thief crouching at the bag, masked; the scene's win and fail clips move him.
engine::Animator* BuildThief(GameObject* root) {
    GameObject* go = Node("Thief", root, {-2.0f, 0, -1.7f});
    // The whole figure hangs from this one node, so moving it moves every part together.
    GameObject* body = Node("Body", go);
    Shape(PrimitiveType::Cube, "Torso", body, {0, 0.75f, 0}, {0.7f, 0.9f, 0.5f}, Palette::ThiefSuit);
    Shape(PrimitiveType::Sphere, "Head", body, {0, 1.5f, 0}, {0.55f, 0.55f, 0.55f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Mask", body, {0, 1.55f, 0.2f}, {0.58f, 0.16f, 0.2f}, Palette::ThiefMask);
    Shape(PrimitiveType::Sphere, "Beanie", body, {0, 1.7f, 0}, {0.58f, 0.35f, 0.58f}, Palette::ThiefMask);
    Shape(PrimitiveType::Cube, "Arms", body, {0, 1.0f, 0.1f}, {1.0f, 0.18f, 0.2f}, Palette::ThiefSuit);
    auto* animator = go->AddComponent<engine::Animator>();
    // Without a controller the animator is still returned, so the game's field is set either way.
    if (auto c = Controller("Scene")) animator->SetController(c);
    return animator;
}

// Makes one level's owner behind the counter and fills in his component: animator, event detector,
// warning sign, and the pause and seed from the level's plan. Each level has an owner of its own,
// so these values do not carry over from one level to another.
CollectUnnoticed_Owner* BuildOwner(GameObject* level, const LevelPlan& plan) {
    GameObject* go = Node("Owner", level, {0.35f, 0, 1.5f});
    auto* owner = go->AddComponent<CollectUnnoticed_Owner>();
    // Body faces +z, his back to the thief; the look clips turn it round.
    GameObject* body = Node("Body", go);
    Shape(PrimitiveType::Cube, "Legs", body, {0, 0.45f, 0}, {0.55f, 0.9f, 0.35f}, Palette::Trousers);
    Shape(PrimitiveType::Cube, "Torso", body, {0, 1.35f, 0}, {0.75f, 0.95f, 0.45f}, Palette::Shirt);
    Shape(PrimitiveType::Cube, "Apron", body, {0, 1.2f, 0.24f}, {0.6f, 0.8f, 0.03f}, Palette::Apron);
    Shape(PrimitiveType::Cube, "Arms", body, {0, 1.4f, 0.05f}, {1.05f, 0.2f, 0.25f}, Palette::Shirt);
    // The head is a child of the body and turns with it; hair, eyes and nose are placed from the
    // head's centre.
    GameObject* head = Node("Head", body, {0, 2.1f, 0});
    Shape(PrimitiveType::Sphere, "Face", head, {0, 0, 0}, {0.55f, 0.6f, 0.55f}, Palette::Skin);
    // Hair on the back of his head, eyes and nose in front: his facing reads at a glance.
    Shape(PrimitiveType::Sphere, "Hair", head, {0, 0.1f, -0.08f}, {0.58f, 0.55f, 0.5f}, Palette::Hair);
    Shape(PrimitiveType::Cube, "Nose", head, {0, -0.02f, 0.3f}, {0.1f, 0.12f, 0.12f}, Palette::Skin);
    for (float x : {-0.12f, 0.12f})
        Shape(PrimitiveType::Cube, "Eye", head, {x, 0.08f, 0.26f}, {0.08f, 0.09f, 0.05f}, Palette::Eye);
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller("Owner")) animator->SetController(c);
    owner->_animator = animator;
    owner->_animEvent = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    // The "!" above his head, facing the camera.
    GameObject* sign = Node("Sign", go, {0, 2.95f, 0}, {-30, 0, 0});
    // A cylinder's flat ends point up, so a quarter turn about x brings one to the front. The bar
    // and the dot sit on the camera's side of it, at negative z.
    Shape(PrimitiveType::Cylinder, "Disc", sign, {0, 0, 0}, {0.62f, 0.02f, 0.62f}, Palette::Sign, {90, 0, 0});
    Shape(PrimitiveType::Cube, "Bar", sign, {0, 0.07f, -0.03f}, {0.1f, 0.3f, 0.02f}, Palette::SignMark);
    Shape(PrimitiveType::Cube, "Dot", sign, {0, -0.17f, -0.03f}, {0.1f, 0.09f, 0.02f}, Palette::SignMark);
    // Starts hidden; the owner's component gets the object to switch it on.
    sign->SetActive(false);
    owner->_suspectSign = sign;
    owner->_startOverDelay = plan.StartOverDelay;
    owner->_animVariationCount = 2;
    owner->_seed = plan.Seed;
    return owner;
}

// An item's look, and the size of its box, by kind.
Vector3 BuildItemLook(GameObject* go, ItemKind kind) {
    // Each look is built around the node's origin, since the box returned is centred there too.
    // Change a shape's size and the returned box must follow, for it sets the collider, the
    // starting height and the shadow.
    switch (kind) {
    case ItemKind::Can:
        // A cylinder's y scale is half its height: 0.22 here goes with a box 0.44 high.
        Shape(PrimitiveType::Cylinder, "Can", go, {}, {0.36f, 0.22f, 0.36f}, Palette::Can);
        Shape(PrimitiveType::Cylinder, "Lid", go, {0, 0.22f, 0}, {0.34f, 0.01f, 0.34f}, Palette::CanLid);
        return {0.36f, 0.44f, 0.36f};
    case ItemKind::Box:
        Shape(PrimitiveType::Cube, "Box", go, {}, {0.6f, 0.4f, 0.4f}, Palette::Box);
        // Centred just outside the front face at -0.2, so the band stands 0.006 proud of it and is
        // not lost in it.
        Shape(PrimitiveType::Cube, "Band", go, {0, 0, -0.201f}, {0.6f, 0.12f, 0.01f}, Palette::BoxBand);
        return {0.6f, 0.4f, 0.4f};
    case ItemKind::Bottle:
        // The body spans -0.26 to 0.14 and the neck 0.12 to 0.32, so the two overlap and no gap
        // shows between them.
        Shape(PrimitiveType::Cylinder, "Bottle", go, {0, -0.06f, 0}, {0.26f, 0.2f, 0.26f}, Palette::Bottle);
        Shape(PrimitiveType::Cylinder, "Neck", go, {0, 0.22f, 0}, {0.1f, 0.1f, 0.1f}, Palette::Bottle);
        return {0.28f, 0.56f, 0.28f};
    case ItemKind::Apple:
        Shape(PrimitiveType::Sphere, "Apple", go, {}, {0.4f, 0.38f, 0.4f}, Palette::Apple);
        Shape(PrimitiveType::Cube, "Leaf", go, {0.05f, 0.22f, 0}, {0.12f, 0.04f, 0.07f}, Palette::Leaf,
              {0, 0, 25});
        return {0.4f, 0.4f, 0.4f};
    case ItemKind::Watch:
        Shape(PrimitiveType::Cylinder, "Case", go, {}, {0.4f, 0.06f, 0.4f}, Palette::Gold);
        Shape(PrimitiveType::Cylinder, "Dial", go, {0, 0.065f, 0}, {0.3f, 0.01f, 0.3f}, Palette::Dial);
        Shape(PrimitiveType::Cube, "Strap", go, {}, {0.16f, 0.04f, 0.8f}, Palette::Gold);
        // The depth of 0.8 comes from the strap, which is twice as long as the case is wide.
        return {0.4f, 0.14f, 0.8f};
    }
    // Reached only by a value outside the enum, which still gets a usable box though nothing is
    // drawn for it.
    return {0.4f, 0.4f, 0.4f};
}

CollectUnnoticed_Item* BuildItem(GameObject* level, const ItemPlan& plan, int index) {
    GameObject* go = Node("Item" + std::to_string(index + 1), level);
    Vector3 size = BuildItemLook(go, plan.Kind);
    // The plan gives x and z only. Half the box's height is added so that its underside starts at
    // CounterTop: a can 0.44 high has its centre 0.22 above it.
    go->GetTransform()->SetLocalPosition({plan.X, CounterTop + size.y * 0.5f, plan.Z});
    auto* item = go->AddComponent<CollectUnnoticed_Item>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(1.0f);
    body->SetDrag(0.5f);
    // Continuous detection keeps a fast item from passing through the bag's 0.12 walls between two
    // physics steps.
    body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    go->AddComponent<InputEventHandler>();
    item->_body = body;
    item->_collider = box;
    auto* shadow = go->AddComponent<CollectUnnoticedShadow>();
    shadow->Item = item;
    // The disc is a child of the level, not of the item, so it stays flat when the item tips over.
    // Its scale is zero until the shadow first places it, so it does not show at the origin before
    // then.
    shadow->Disc = Shape(PrimitiveType::Cylinder, "Shadow" + std::to_string(index + 1), level, {}, {0, 0, 0},
                         Palette::Shadow);
    // A tenth wider than the item's longer side, so a rim shows around it: 0.66 for the box, 0.88
    // for the watch.
    shadow->Size = std::max(size.x, size.z) * 1.1f;
    return item;
}

// Makes the level's object with its owner, drop point, limits and items, the items in the plan's
// order. Object names count from 1 while index counts from 0.
GameObject* BuildLevel(GameObject* parent, const LevelPlan& plan, int index) {
    GameObject* go = Node("Level" + std::to_string(index + 1), parent);
    auto* level = go->AddComponent<CollectUnnoticed_Level>();
    level->_lookingDuration = plan.LookingDuration;
    level->_owner = BuildOwner(go, plan);
    // Above the middle of the bag at 0.8 + 0.45 = 1.25, clear of its highest wall, so an item let
    // go there can fall in.
    level->_bagDropPoint = Node("BagDropPoint", go, {BagX, BagHeight + 0.45f, BagZ})->GetTransform();
    // The side limits lie 0.3 beyond the largest x a level file may hold, 2.2, and the forward one
    // 0.15 beyond its largest z, 0.45. Widen the counter's bounds and these must grow too.
    level->LeftClamp = -2.5f;
    level->RightClamp = 2.5f;
    level->BackClamp = BagZ - 0.3f;
    level->ForwardClamp = 0.6f;
    for (size_t i = 0; i < plan.Items.size(); ++i)
        level->_items.push_back(BuildItem(go, plan.Items[i], int(i)));
    // All levels stand in the same place, so each is left off; with two on at once their owners
    // and items would overlap.
    go->SetActive(false);
    return go;
}

void BuildCanvas(GameObject* root, CollectUnnoticed_Minigame* game) {
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Below the game's own screens, which must stay tappable over the shop.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    GameObject* band = GameObject::Create("Hint", canvasObject);
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // Stretched along the bottom edge: the width is the canvas's less 160, so 80 is free at each
    // side, and the band's lower edge is 230 up. On a canvas 1080 wide it measures 920 by 110.
    bandRect->SetAnchorMin({0, 0});
    bandRect->SetAnchorMax({1, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetAnchoredPosition({0, 230});
    bandRect->SetSizeDelta({-160, 110});
    auto* bandImage = band->AddComponent<engine::ui::Image>();
    bandImage->Color = Color(0.02f, 0.02f, 0.06f, 0.6f);
    // The band and its text let touches through, so they do not block what lies behind them.
    bandImage->RaycastTarget = false;
    // Placed on the band itself, so switching it off takes the text, its child, along.
    band->AddComponent<CollectUnnoticedHint>();
    GameObject* textObject = GameObject::Create("Text", band);
    textObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* text = textObject->AddComponent<engine::ui::Text>();
    text->SetText("Bag the goods while he looks away");
    text->FontSize = 40;
    text->Alignment = engine::TextAnchor::MiddleCenter;
    text->Color = Color(1, 1, 1, 0.92f);
    text->RaycastTarget = false;
}

// Puts the minigame together in a detached tree and hands back its root, still switched off.
// Turning it on is left to whoever uses the template.
GameObject* BuildMiniGame(const std::vector<LevelPlan>& levels) {
    GameObject* root = GameObject::CreateDetached("CollectUnnoticed");
    // Switched off before the first component is added, so that none runs while its fields are
    // still being filled.
    root->SetActive(false);
    auto* game = root->AddComponent<CollectUnnoticed_Minigame>();
    game->_gameType = Managers::MiniGameTypes::CollectUnnoticed;
    game->_hasFailScreen = true;

    // Looks down at 36 degrees: from a height of 5.2 the middle of the view meets the floor 7.16
    // ahead, near z = 1.26, between the counter and the owner.
    GameObject* cameraObject = Node("Camera", root, {0, 5.2f, -5.9f}, {36, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    // The same colour as the shop front, so whatever lies past its edges looks like more wall.
    camera->BackgroundColor = Palette::Wall;
    camera->Near = 0.5f;
    camera->Far = 40.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    fit->HorizontalFieldOfView = 46.0f;
    fit->MinVerticalFieldOfView = 62.0f;
    // Lets pointer events reach objects in the scene through their colliders, such as the items'
    // boxes.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    game->_camera = camera;

    BuildShop(root);
    BuildBag(root);
    game->_animator = BuildThief(root);
    BuildCanvas(root, game);
    GameObject* gameplayObject = Node("Gameplay", root);
    auto* gameplay = gameplayObject->AddComponent<CollectUnnoticed_Gameplay>();
    game->_gamePlay = gameplay;
    // Keeps the order of the plans, so an index means the same level here as in Levels.
    for (size_t i = 0; i < levels.size(); ++i)
        gameplay->_levels.push_back(
            BuildLevel(gameplayObject, levels[i], int(i))->GetComponent<CollectUnnoticed_Level>());
    return root;
}

} // namespace

// The order here is the order of the levels.
const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {"minigames/CollectUnnoticed/levels/Shop1.json",
                                                   "minigames/CollectUnnoticed/levels/Shop2.json"};
    return files;
}

// Loaded on the first call and kept for the rest of the run, so later changes to the files are not
// seen. A missing or faulty file is logged and left out, and those after it move up: without
// Shop1, Shop2 has index 0. The list can be empty, which the caller must check.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<std::string> paths;
        for (auto& file : LevelFiles()) {
            if (auto path = heist::services::FindContentFile(file))
                paths.push_back(*path);
            else
                engine::Log::Error("CollectUnnoticed: the level file {0} is missing", file);
        }
        auto loaded = LoadLevelList(paths);
        for (auto& e : loaded.Errors)
            engine::Log::Error("CollectUnnoticed: {0}", e);
        return loaded.Levels;
    }();
    return levels;
}

// The lambda keeps its own copy of the plans, so the template does not depend on the caller's list
// staying alive.
engine::Template MakeTemplate(const std::vector<LevelPlan>& levels) {
    return engine::Template(TemplateName, [levels] { return BuildMiniGame(levels); });
}

} // namespace heist::content::collectunnoticed
