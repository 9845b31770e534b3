/*
 * Builds the 3D overlay rig in code from primitive shapes and hands back the handler that runs it.
 * BuildFloatingOverlays makes the root, a camera and a parent node, then hangs one overlay for the
 * key slots, one for the key bubble and two for money under that parent. The helpers wire
 * components together by writing their fields directly. Overlays and bubbles are left inactive, so
 * nothing shows until other code turns them on. The rig's layer is applied last, over the finished
 * tree, because the camera draws that layer alone.
 */
#include "content/screens/FloatingOverlayContent.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "engine/core/Layers.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"

namespace heist::content::screens {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Types = UI::Overlays::Enums::OverlayTypes;
namespace el = UI::Overlays::Floating3DItemOverlayUIElements;

constexpr const char* Owner = "Screens.Overlays3D";
// Far above every minigame's world.
const Vector3 RigPosition(0, 10000, 0);
// Shared by the trigger collider and the visible shell, so the touchable size follows the drawn
// one when this changes.
constexpr float BubbleRadius = 0.72f;
constexpr float BubbleSpeed = 1.1f;

std::shared_ptr<engine::Mesh> Mesh(engine::PrimitiveType type) {
    return engine::Mesh::CreatePrimitive(type);
}

GameObject* Solid(engine::PrimitiveType type, const char* name, GameObject* parent, const Vector3& at,
                  const Vector3& scale, const Color& color, const Vector3& euler = Vector3::Zero()) {
    return art::Shape(Owner, Mesh(type), name, parent, at, scale, color, euler);
}

// A flat key lying in the view plane, about 1 unit long, pointing right.
GameObject* Key(GameObject* parent, const char* name, const Color& color, const Color& shade) {
    // Shapes are placed around the node's own origin, from about -0.51 at the bow's left edge to
    // 0.42 at the shaft's end, so turning or scaling the node keeps the key in place.
    GameObject* key = art::Node(name, parent);
    using P = engine::PrimitiveType;
    // The quarter turn about x points the cylinder's flat face at the camera, which looks along
    // positive z.
    Solid(P::Cylinder, "Bow", key, {-0.3f, 0, 0}, {0.42f, 0.04f, 0.42f}, color, {90, 0, 0});
    // Not a real opening: a disc in the shade colour, set at a smaller z so that it lies in front
    // of the bow.
    Solid(P::Cylinder, "Hole", key, {-0.3f, 0, -0.05f}, {0.16f, 0.02f, 0.16f}, shade, {90, 0, 0});
    Solid(P::Cube, "Shaft", key, {0.14f, 0, 0}, {0.56f, 0.1f, 0.06f}, color);
    // Both teeth reach up to y -0.03 while the shaft's lower edge is at -0.05, so they overlap it
    // and leave no gap.
    Solid(P::Cube, "ToothNear", key, {0.26f, -0.1f, 0}, {0.08f, 0.14f, 0.06f}, color);
    Solid(P::Cube, "ToothFar", key, {0.38f, -0.08f, 0}, {0.08f, 0.1f, 0.06f}, color);
    return key;
}

// The translucent shell with a glint; under "Look", which the animations scale.
GameObject* Shell(GameObject* bubble, const Color& tint) {
    // The node is returned so that a caller can put more shapes inside it, and these then scale
    // together with the shell.
    GameObject* look = art::Node("Look", bubble);
    using P = engine::PrimitiveType;
    float d = BubbleRadius * 2.0f;
    Solid(P::Sphere, "Shell", look, Vector3::Zero(), {d, d, d}, tint);
    // This offset is about 0.76 from the centre, just outside the 0.72 radius, which keeps the
    // highlight in front of the shell's surface.
    Solid(P::Sphere, "Glint", look, {-0.3f, 0.32f, -0.62f}, {0.2f, 0.13f, 0.05f}, Color(1, 1, 1, 0.85f),
          {0, 0, 35});
    return look;
}

// Makes the part both bubble kinds share; Element must offer the fields written below. The overlay
// passed in is already inactive, so the bubble is not active in the hierarchy while it is being
// wired.
template <class Element> Element* Bubble(GameObject* overlay, const char* controller) {
    GameObject* go = art::Node("Bubble", overlay);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->SetRadius(BubbleRadius);
    collider->SetIsTrigger(true);
    auto* animator = AddAnimator(go, controller, true);
    auto* detector = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* element = go->AddComponent<Element>();
    element->_speed = BubbleSpeed;
    element->_collider = collider;
    element->_onlyBounceFromEdges = true;
    element->_animator = animator;
    element->_animEventTriggerDetector = detector;
    // The list holds the same collider as _collider, so a replacement has to be written to both.
    element->_colliders = {engine::Ref<engine::Collider>(collider)};
    // The bubble has its own switch besides the overlay's: both objects must be active before it
    // can be seen.
    go->SetActive(false);
    return element;
}

// `at` is where its bubble appears: away from the middle, where a level's
// own controls usually are.
template <class Overlay>
Overlay* OverlayObject(GameObject* parent, const char* name, Types type,
                       const Vector3& at = Vector3::Zero()) {
    GameObject* go = art::Node(name, parent, at);
    auto* overlay = go->AddComponent<Overlay>();
    // The type is what tells the overlays apart, and the two money overlays share one class, so
    // for them it is the main difference.
    overlay->_type = type;
    go->SetActive(false);
    return overlay;
}

// The primary and secondary bubbles come from the same shapes and the same animation; only name,
// type, place and colours differ.
void BuildMoneyBubble(GameObject* parent, const char* name, Types type, const Vector3& at, const Color& tint,
                      const Color& coin, const Color& coinRim) {
    auto* overlay =
        OverlayObject<UI::Overlays::Floating3DRewardedMoneyBubbleOverlayUI>(parent, name, type, at);
    auto* bubble =
        Bubble<el::Floating3DRewardedMoneyBubbleUIElement>(overlay->GetGameObject(), "money_bubble");
    // The element carries the type as well as the overlay. Both come from the one parameter, so
    // they cannot disagree.
    bubble->_moneyBubbleType = type;
    GameObject* look = Shell(bubble->GetGameObject(), tint);
    using P = engine::PrimitiveType;
    // A coin facing the player, inside the shell.
    Solid(P::Cylinder, "Coin", look, {0, 0, 0.05f}, {0.78f, 0.05f, 0.78f}, coinRim, {90, 0, 0});
    // The layers step towards the camera: rim disc at z 0.05, face at 0, mark at -0.06. The face
    // is 0.6 wide on a 0.78 rim, which leaves a border of 0.09 all round.
    Solid(P::Cylinder, "CoinFace", look, {0, 0, 0.0f}, {0.6f, 0.06f, 0.6f}, coin, {90, 0, 0});
    Solid(P::Cube, "Mark", look, {0, 0, -0.06f}, {0.1f, 0.34f, 0.02f}, coinRim);
    overlay->Floating3DItemOverlayUiElement = bubble;
}

void BuildKeyBubble(GameObject* parent) {
    namespace p = palette;
    auto* overlay = OverlayObject<UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI>(
        parent, "KeyBubbleOverlay", Types::Floating3DRewardedKeyOverlayUI, Vector3(-1.3f, 0.4f, 0));
    auto* bubble = Bubble<el::Floating3DRewardedKeyBubbleUIElement>(overlay->GetGameObject(), "key_bubble");
    // The returned "Look" node is not needed here, since nothing else goes inside the shell.
    Shell(bubble->GetGameObject(), Color(0.78f, 0.9f, 1.0f, 0.34f));
    // The key sits outside "Look": the pop shrinks the shell, the key flies away.
    GameObject* key = Key(bubble->GetGameObject(), "Key", p::Gold, p::GoldDeep);
    key->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 35));
    // The bubble element gets the key by reference, so it can handle the key apart from the shell.
    bubble->_keyObject = key;
    overlay->Floating3DItemOverlayUiElement = bubble;
}

void BuildKeySlots(GameObject* parent) {
    namespace p = palette;
    auto* overlay = OverlayObject<UI::Overlays::KeySlotsRect3DOverlayUI>(parent, "KeySlotsOverlay",
                                                                         Types::KeySlotsRect3DOverlayUI);
    using P = engine::PrimitiveType;
    // Sizes are in the rig's world units, not canvas units. One slot to the next is size plus gap,
    // 0.88.
    constexpr float size = 0.78f, gap = 0.1f, right = 0.28f, top = 1.2f;
    for (int i = 0; i < UI::Overlays::KeySlotsRect3DOverlayUI::SlotCount; ++i) {
        std::string name = "Slot" + std::to_string(i);
        GameObject* go = art::Node(name, overlay->GetGameObject());
        auto* slot = go->AddComponent<UI::Overlays::Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement>();
        // Slot 0 is the leftmost; the row hangs from the top-right corner, under the money.
        float x = -(right + float(2 - i) * (size + gap));
        // With anchor and pivot both at the top-right corner, x and y run left and down from it as
        // negative numbers. Slot 2 gets x -0.28, slot 1 gets -1.16 and slot 0 gets -2.04. The 2 in
        // the formula is the last index, so it has to change along with SlotCount.
        slot->RectTransform = engine::Rect(x, -top, size, size);
        slot->Anchor = engine::Vector2(1, 1);
        slot->Pivot = engine::Vector2(1, 1);
        Solid(P::Cylinder, "Plate", go, {0, 0, 0.1f}, {size, 0.02f, size}, Color(0.05f, 0.06f, 0.11f, 0.55f),
              {90, 0, 0});
        // The dark key stays active all the time; filling a slot means showing the lit one over
        // it.
        GameObject* dark = Key(go, "DarkKey", Color(0.2f, 0.22f, 0.3f, 1), Color(0.05f, 0.06f, 0.11f, 1));
        dark->GetTransform()->SetLocalScale(Vector3(0.62f, 0.62f, 0.62f));
        dark->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 35));
        GameObject* lit = Key(go, "LitKey", p::Gold, p::GoldDeep);
        // Nearer the camera than the dark key and slightly larger, 0.66 against 0.62, so it covers
        // the dark key when both are active.
        lit->GetTransform()->SetLocalPosition(Vector3(0, 0, -0.08f));
        lit->GetTransform()->SetLocalScale(Vector3(0.66f, 0.66f, 0.66f));
        lit->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 35));
        lit->SetActive(false);
        slot->_activeKey = lit;
        // The array is filled from left to right, so its index is also the place in the row.
        overlay->_keySlots[size_t(i)] = slot;
    }
    // A child of the overlay rather than of a slot, so its movement is not tied to one slot. It
    // has the lit key's scale, and z -0.2 puts it in front of the lit keys.
    GameObject* moving = Key(overlay->GetGameObject(), "MovingKey", p::Gold, p::GoldDeep);
    moving->GetTransform()->SetLocalScale(Vector3(0.66f, 0.66f, 0.66f));
    moving->GetTransform()->SetLocalPosition(Vector3(0, 0, -0.2f));
    moving->SetActive(false);
    overlay->_movingKey = moving->GetTransform();
}

void SetLayerRecursively(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->ChildCount(); ++i)
        SetLayerRecursively(go->GetChild(i), layer);
}
} // namespace

int OverlayLayer() {
    // The search runs once, on the first call, and its result is kept, so the rig, the culling
    // mask and the event mask use the same number.
    static const int layer = [] {
        int l = engine::LayerMask::NameToLayer(OverlayLayerName);
        // A layer that already bears the name is reused rather than claiming a second one.
        if (l >= 0) return l;
        // From the top down: the minigames claim theirs from 8 up.
        for (int i = 31; i >= 8; --i)
            if (engine::LayerMask::LayerToName(i).empty() &&
                engine::LayerMask::SetLayerName(i, OverlayLayerName))
                return i;
        // Reached when no layer from 31 down to 8 could be claimed. The rig then shares layer 0,
        // and as this answer is kept too, later calls do not search again.
        return 0;
    }();
    return layer;
}

UI::Overlays::Floating3DItemOverlayUIsHandler* BuildFloatingOverlays() {
    namespace p = palette;
    GameObject* rig = GameObject::Create("Overlays3D");
    rig->GetTransform()->SetPosition(RigPosition);
    auto* handler = rig->AddComponent<UI::Overlays::Floating3DItemOverlayUIsHandler>();

    int layer = OverlayLayer();
    GameObject* cameraObject = GameObject::Create("OverlayCamera", rig);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Into a texture the screens' canvas shows over the level's canvases, so
    // it clears to nothing rather than keeping what lies below.
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Color(0, 0, 0, 0);
    camera->Depth = OverlayCameraDepth;
    // At the overlays' distance of 10 this angle spans 2 * 10 * tan(30), about 11.5 units, which
    // is the room the positions below have to fit.
    camera->FieldOfView = 60.0f;
    camera->Near = 1.0f;
    // The near and far planes must enclose OverlayDepth; 10 lies well between 1 and 30.
    camera->Far = 30.0f;
    camera->CullingMask = 1 << layer;
    // Taps reach the bubbles through the screens' view of this camera (OverlayCameraView).
    camera->EventMask = 1 << layer;
    handler->_camera = camera;

    GameObject* parent = GameObject::Create("OverlaysParent", rig);
    // The camera keeps its place at the rig's origin, so this local z is the distance between
    // them.
    parent->GetTransform()->SetLocalPosition(Vector3(0, 0, OverlayDepth));
    handler->_overlaysParent = parent->GetTransform();

    BuildKeySlots(parent);
    BuildKeyBubble(parent);
    BuildMoneyBubble(parent, "PrimaryMoneyBubbleOverlay", Types::Floating3DRewardedPrimaryMoneyOverlayUI,
                     Vector3(-1.4f, 2.6f, 0), Color(0.25f, 0.7f, 1.0f, 0.55f), p::Gold, p::GoldDeep);
    BuildMoneyBubble(parent, "SecondaryMoneyBubbleOverlay", Types::Floating3DRewardedSecondaryMoneyOverlayUI,
                     Vector3(1.4f, 1.6f, 0), Color(0.85f, 0.45f, 1.0f, 0.55f), Color(0.86f, 0.9f, 0.96f, 1),
                     Color(0.55f, 0.6f, 0.7f, 1));
    // This has to follow every builder above: a node added later would keep its own layer and fall
    // outside the camera's mask.
    SetLayerRecursively(rig, layer);
    return handler;
}

} // namespace heist::content::screens
