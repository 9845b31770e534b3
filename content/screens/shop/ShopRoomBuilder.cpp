/*
 * Builds the 3D side of a shop room from a SideLook. BuildRoomWorld sets up the camera first, then
 * the shell, the items and the chest, and finally puts the whole tree on the room's layer so that
 * the camera sees it. What it creates is recorded in the ShopMetaMinigame passed along: the
 * camera, and one behaviour for each item in list order. RoomPart makes the shell's and the items'
 * primitives, under the owner string of their room. FlightTo uses the same item positions and
 * camera pitch to find where the camera goes for one item.
 */
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/shop/ShopBuilders.h"
#include "content/screens/shop/ShopContent.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "screens/shop/ShopMetaCamera.h"
#include "screens/shop/ShopMetaCloudParentBehaviour.h"
#include "screens/shop/ShopMetaItemBehaviour.h"
#include "screens/shop/ShopMetaMinigame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace heist::content::screens::shop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The room camera looks down on two columns of three items, from the near
// edge of its pan bounds at the height it pans at.
const Vector3 CameraPosition(-50, ShopMeta::ShopMetaCamera::_yPos, ShopMeta::ShopMetaCamera::_zLeft);
// Deep enough that a drag moves the room about as far as the finger on a phone.
constexpr float PanMeasureDepth = 1.4f;
// Used both for tilting the room camera and in FlightTo's distance, so a change here keeps the two
// in step.
constexpr float CameraPitch = 52.0f;
constexpr float CameraFieldOfView = 55.0f;
// Narrower than the room's 55 degrees, so an item fills more of the view at the end of a flight.
constexpr float FlightFieldOfView = 40.0f;
// The columns lie 65 to either side of x = -50, the line on which the camera and the path are
// centred.
constexpr float ColumnX[] = {-115.0f, 15.0f};
constexpr float RowZ[] = {-150.0f, -10.0f, 130.0f};

// Fills row by row, two items to a row: index 3 gives column 1 and row 1, so (15, 0, -10). The row
// wraps after three, so index 6 would land on the spot of index 0.
Vector3 ItemPosition(size_t index) {
    return Vector3(ColumnX[index % 2], 0, RowZ[(index / 2) % 3]);
}

void BuildShell(GameObject* world, const SideLook& look) {
    using P = engine::PrimitiveType;
    // Centred at -5 with a height of 10, the floor has its top at y = 0, the level the items are
    // placed on.
    RoomPart(look, world, "Floor", P::Cube, {-50, -5, 10}, {760, 10, 760}, look.Floor);
    // Raised to 0.6 so that its top lies clear of the floor's and the two don't flicker against
    // each other. The last argument is lit: Heaven's path is unlit and takes no shadows, Hell's is
    // shaded.
    RoomPart(look, world, "Path", P::Cube, {-50, 0.6f, -10}, {52, 1, 520}, look.Path, !look.Heaven);
    RoomPart(look, world, "BackWall", P::Cube, {-50, 90, 320}, {760, 180, 12}, look.Wall);
    RoomPart(look, world, "LeftWall", P::Cube, {-240, 90, 10}, {12, 180, 660}, look.Wall);
    RoomPart(look, world, "RightWall", P::Cube, {140, 90, 10}, {12, 180, 660}, look.Wall);
    RoomPart(look, world, "Trim", P::Cube, {-50, 182, 312}, {760, 8, 6}, look.Trim, false);
    // Columns along the back wall, and each side's own touch: cloud banks or lava cracks.
    for (int i = 0; i < 5; ++i) {
        // Gives x = -210, -130, -50, 30 and 110, so the middle column stands at the end of the
        // path.
        float x = -210.0f + float(i) * 80.0f;
        RoomPart(look, world, "Column" + std::to_string(i + 1), P::Cylinder, {x, 80, 300}, {22, 80, 22},
                 look.Wall);
        RoomPart(look, world, "ColumnCap" + std::to_string(i + 1), P::Cube, {x, 164, 300}, {32, 8, 32},
                 look.Trim);
    }
    if (look.Heaven) {
        for (int i = 0; i < 7; ++i) {
            float x = -220.0f + float(i) * 56.0f;
            // Every second bank sits 14 nearer the camera, at z = 276 instead of 290, which breaks
            // up the straight row.
            RoomPart(look, world, "Bank" + std::to_string(i + 1), P::Sphere, {x, 6, 290 - float(i % 2) * 14},
                     {70, 36, 40}, Color(1, 1, 1, 1));
        }
    } else {
        // Each row is x, z and a turn about the vertical axis in degrees. RoomPart places shapes
        // unturned, so the turn is set on the object it returns.
        const float cracks[][3] = {{-190, -120, 35}, {90, -60, -25}, {-200, 150, 15}, {100, 210, -40}};
        int n = 0;
        for (const auto& c : cracks)
            RoomPart(look, world, "Crack" + std::to_string(++n), P::Cube, {c[0], 0.7f, c[1]}, {6, 1, 70},
                     look.Path, false)
                ->GetTransform()
                ->SetEulerAngles(Vector3(0, c[2], 0));
    }
}

// A cloud of three puffs in unit size: the clouds' parent scales each cloud to 5.5.
void BuildClouds(GameObject* item, const SideLook& look, ShopMeta::ShopMetaItemBehaviour& behaviour) {
    // The clouds hang on the item's root, not under Normal or Epic, so switching those two off
    // leaves the clouds in place.
    GameObject* parent = art::Node("Clouds", item);
    behaviour._cloudParent = parent->AddComponent<ShopMeta::ShopMetaCloudParentBehaviour>();
    Color puff = look.Heaven ? Color(1, 1, 1, 1) : Color(0.34f, 0.30f, 0.31f, 1);
    Color shade = look.Heaven ? Color(0.90f, 0.93f, 1.0f, 1) : Color(0.24f, 0.20f, 0.21f, 1);
    constexpr int Count = 7;
    for (int i = 0; i < Count; ++i) {
        // Spreads the clouds evenly on a circle of radius 24, while the height steps through 14,
        // 26 and 38. Cloud1 is at (24, 14, 0); Cloud2 is a seventh of a turn further on, at height
        // 26.
        float a = 6.2831853f * float(i) / float(Count);
        GameObject* cloud =
            art::Node("Cloud" + std::to_string(i + 1), parent,
                      Vector3(std::cos(a) * 24.0f, 14.0f + float(i % 3) * 12.0f, std::sin(a) * 24.0f));
        using P = engine::PrimitiveType;
        RoomPart(look, cloud, "Puff1", P::Sphere, {0, 0, 0}, {6, 5, 6}, puff);
        RoomPart(look, cloud, "Puff2", P::Sphere, {2.6f, -0.6f, 0.6f}, {4.4f, 3.6f, 4.4f}, shade);
        RoomPart(look, cloud, "Puff3", P::Sphere, {-2.4f, -0.4f, -0.8f}, {4.0f, 3.4f, 4.0f}, puff);
    }
}

// Builds one item as two complete models, Normal and Epic, under a shared root, and fills the
// behaviour with what it needs to switch between them. The index must be valid for look.Items.
void BuildItem(GameObject* world, const SideLook& look, size_t index, ShopMeta::ShopMetaMinigame& side) {
    const ItemLook& item = look.Items[index];
    GameObject* root = art::Node(look.Name + "Item" + std::to_string(index + 1), world, ItemPosition(index));
    auto* behaviour = root->AddComponent<ShopMeta::ShopMetaItemBehaviour>();
    behaviour->Tier = item.Tier;
    AddAnimator(root, "shop_item", true);

    GameObject* normal = art::Node("Normal", root);
    GameObject* epic = art::Node("Epic", root);
    int n = 0;
    for (const ItemPart& part : item.Parts) {
        std::string name = item.Name + "Part" + std::to_string(++n);
        Color color = part.Accent ? item.Accent : item.Main;
        GameObject* shape = RoomPart(look, normal, name, part.Type, part.Position, part.Scale, color);
        // This list and the two material lists below grow together, one entry per part, so the
        // same index means the same part in all three. Skipping a push for some part would shift
        // the materials of those after it.
        behaviour->_materialsToBeChanged.push_back(shape->GetComponent<engine::MeshRenderer>());
        Color locked = part.Accent ? look.LockedAccent : look.LockedMain;
        behaviour->_lockedMaterials.push_back(art::FlatMaterial(Owner(look), locked));
        behaviour->_unlockedMaterials.push_back(art::FlatMaterial(Owner(look), color));
        // The epic object: the same shape, gilded on its accents and warmed all over.
        Color epicColor = part.Accent ? look.EpicTint : Color::Lerp(item.Main, look.EpicTint, 0.35f);
        // Epic parts have a fixed colour and stay out of the behaviour's material lists. For the
        // Fountain's main colour (0.98, 0.98, 1.0), moving 35 percent towards Heaven's tint gives
        // about (0.99, 0.92, 0.76).
        RoomPart(look, epic, name, part.Type, part.Position, part.Scale, epicColor);
    }
    // A ring of glowing gems over the epic object.
    float top = 0;
    // Finds the highest point, counting half of each part's height above its centre. For the
    // Fountain the parts reach 6, 24 and 44, so top is 44 and the gems float at 56.
    for (const ItemPart& part : item.Parts)
        top = std::max(top, part.Position.y + part.Scale.y * 0.5f);
    for (int g = 0; g < 5; ++g) {
        float a = 6.2831853f * float(g) / 5.0f;
        RoomPart(look, epic, "Gem" + std::to_string(g + 1), engine::PrimitiveType::Sphere,
                 {std::cos(a) * 30.0f, top + 12.0f, std::sin(a) * 30.0f}, {8, 8, 8}, look.Glow, false);
    }
    // Both models start hidden; the behaviour gets pointers to them just below.
    normal->SetActive(false);
    epic->SetActive(false);
    behaviour->_normalObject = normal;
    behaviour->_epicObject = epic;
    BuildClouds(root, look, *behaviour);
    // BuildRoomWorld calls in list order, so this list follows look.Items, and FlightTo takes the
    // same index.
    side._items.push_back(behaviour);
}

// Sets the layer on the object and, by recursion, on everything beneath it.
void SetLayerBelow(GameObject* go, int layer) {
    go->SetLayer(layer);
    engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerBelow(t->GetChild(i)->GetGameObject(), layer);
}

} // namespace

std::string Owner(const SideLook& look) {
    return "Shop" + look.Name;
}

GameObject* RoomPart(const SideLook& look, GameObject* parent, const std::string& name,
                     engine::PrimitiveType type, const Vector3& position, const Vector3& scale,
                     const Color& color, bool lit) {
    art::ShapeStyle style;
    // One flag governs shading and both kinds of shadow: an unlit part neither casts nor receives
    // any, which suits glowing things such as the gems.
    style.material.shading = lit ? art::Shading::Lit : art::Shading::Unlit;
    style.receiveShadows = lit;
    style.castShadows = lit;
    return art::Shape(Owner(look), engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color,
                      Vector3::Zero(), style);
}

void BuildRoomWorld(GameObject* world, const SideLook& look, ShopMeta::ShopMetaMinigame& side) {
    GameObject* cameraObject =
        art::Node(look.Name + "RoomCamera", world, CameraPosition, Vector3(CameraPitch, 0, 0));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->FieldOfView = CameraFieldOfView;
    camera->Near = 5.0f;
    camera->Far = 2000.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = look.Sky;
    // The camera draws this one layer and takes events from it alone. An object in the world on
    // another layer would be invisible to it.
    camera->CullingMask = 1 << RoomLayer;
    camera->EventMask = 1 << RoomLayer;
    auto* shopCamera = cameraObject->AddComponent<ShopMeta::ShopMetaCamera>();
    shopCamera->_movementDepth = PanMeasureDepth;
    // BuildRoomCanvas copies this pointer, so the world has to be built before the canvas.
    side._shopMetaCamera = shopCamera;
    BuildShell(world, look);
    for (size_t i = 0; i < look.Items.size(); ++i)
        BuildItem(world, look, i, side);
    BuildChest(world, look, side);
    // Comes last because it only reaches objects that already exist; anything added under world
    // afterwards needs its layer set separately.
    SetLayerBelow(world, RoomLayer);
}

// Where the camera flies for item `index`: the point it looks down from, 300 below.
ShopMeta::AnimationSequence FlightTo(size_t index) {
    // At a pitch of 52 degrees, a view line dropping 300 runs about 234 forward. Standing that far
    // before the item puts it in the middle of the view: for index 3 at z = -10 the result is z =
    // -244. Only the ground position is given, with y left at 0.
    float ahead = 300.0f / std::tan(CameraPitch * 3.14159265f / 180.0f);
    Vector3 item = ItemPosition(index);
    return ShopMeta::AnimationSequence{Vector3(item.x, 0, item.z - ahead), FlightFieldOfView};
}

} // namespace heist::content::screens::shop
