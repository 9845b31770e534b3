/*
 * Builds the canvas with the shop buttons of both sides and hands its parts to the
 * ShopMetaButtonsController on that canvas. BuildShopButtons runs BuildSide once for heaven and
 * once for hell, then copies the returned pointers into the controller's fields. The animated
 * objects sit directly on the canvas, and their animator and event component share one object.
 * Nothing here attaches a click handler; ShopHarness.cpp, for one, listens to the controller's
 * events.
 */
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/shop/ShopBuilders.h"
#include "screens/shop/ShopButtonAnimatorEvents.h"
#include "screens/shop/ShopMetaButtonsController.h"

namespace heist::content::screens::shop {

namespace {

namespace p = palette;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Over the screens' canvas (100): the back button shows over the room's HUD.
constexpr int ButtonsSortingOrder = 101;
constexpr float BadgeSize = 190;
// Low on the sides, clear of a level's title and the HUD.
constexpr float EntryHeight = 0.37f;

// Carries the pieces of one side from BuildSide to BuildShopButtons, as plain pointers to objects
// that already hang under the canvas. Second is the button on the name tab, MainButton the one on
// the round badge above it, and both lie inside Main.
struct SideButtons {
    engine::ui::Button* Second = nullptr;
    GameObject* Main = nullptr;
    engine::ui::Button* MainButton = nullptr;
    GameObject* Highlight = nullptr;
    engine::ui::Button* HighlightButton = nullptr;
    GameObject* Back = nullptr;
    engine::ui::Button* BackButton = nullptr;
};

// An animated object starts as its hidden state draws it, before its animator's first frame.
GameObject* Animated(GameObject* go, std::string_view controller) {
    AddAnimator(go, controller, true);
    go->AddComponent<ShopButtonAnimatorEvents>();
    // Children take on the zero scale, so whatever is added below this object later is hidden too,
    // while its own sizes stay in normal canvas units.
    go->GetTransform()->SetLocalScale(Vector3(0, 0, 1));
    return go;
}

SideButtons BuildSide(GameObject* canvas, bool heaven) {
    const std::string name = heaven ? "Heaven" : "Hell";
    Color face = heaven ? Color(0.99f, 0.98f, 0.94f, 1) : Color(0.72f, 0.14f, 0.12f, 1);
    Color ring = heaven ? p::Gold : Color(0.22f, 0.05f, 0.05f, 1);
    // The sides mirror each other: heaven hangs from the left edge (anchor 0) and moves in by
    // +130, hell from the right edge (anchor 1) by -130.
    float x = heaven ? 130.0f : -130.0f;
    Vector2 anchor(heaven ? 0.0f : 1.0f, EntryHeight);
    SideButtons b;

    // The entry is 190 wide and 260 high; the extra 70 below the badge make room for the name tab.
    b.Main = Animated(Child(canvas, name + "ShopButton", anchor, {x, 0}, {BadgeSize, BadgeSize + 70}),
                      "shop_entry");
    GameObject* badge = Child(b.Main, "Badge", {0.5f, 1}, {0, -BadgeSize * 0.5f}, {BadgeSize, BadgeSize});
    AddImage(Child(badge, "Ring", {0.5f, 0.5f}, {0, 0}, {BadgeSize, BadgeSize}), ring, Disc());
    // The face is 22 smaller than the ring, 168 against 190, so 11 units of the ring's colour show
    // as a rim around it.
    auto* faceImage = AddImage(Child(badge, "Face", {0.5f, 0.5f}, {0, 0}, {BadgeSize - 22, BadgeSize - 22}),
                               face, Disc(), true);
    b.MainButton = badge->AddComponent<engine::ui::Button>();
    b.MainButton->TargetGraphic = faceImage;
    if (heaven) {
        // A halo over a small house: the heaven room.
        AddImage(Child(badge, "Halo", {0.5f, 0.5f}, {0, 44}, {110, 44}), p::Gold, Ring(0.3f));
        AddImage(Child(badge, "Room", {0.5f, 0.5f}, {0, -14}, {86, 70}), Color(0.62f, 0.74f, 0.98f, 1),
                 RoundedBox(86, 70, 14));
    } else {
        // Two horns over a small house: the hell room.
        for (float side : {-1.0f, 1.0f})
            AddImage(
                Child(badge, side < 0 ? "HornLeft" : "HornRight", {0.5f, 0.5f}, {side * 36, 42}, {30, 52}),
                Color(0.2f, 0.04f, 0.04f, 1), RoundedBox(30, 52, 14));
        AddImage(Child(badge, "Room", {0.5f, 0.5f}, {0, -14}, {86, 70}), Color(1.0f, 0.62f, 0.22f, 1),
                 RoundedBox(86, 70, 14));
    }
    GameObject* tab = Child(b.Main, "Tab", {0.5f, 0}, {0, 30}, {BadgeSize + 10, 64});
    b.Second = AddButton(tab, ring, name, 38, heaven ? p::Ink : p::White, 32);

    // A child of the canvas and not of Main: inside Main it would shrink to nothing whenever the
    // entry is scaled to zero. Its height offset is 190 * 0.5 + 40 = 135 above the entry's anchor.
    b.Highlight =
        Animated(Child(canvas, name + "ShopHighlight", anchor, {x, BadgeSize * 0.5f + 40}, {170, 66}),
                 "shop_highlight");
    b.HighlightButton = AddButton(b.Highlight, p::Green, "NEW!", 40, p::White, 33);

    // Both sides put their back button at the same place under the top left corner, so the two
    // would cover each other if shown together.
    b.Back =
        Animated(Child(canvas, name + "ShopBackButton", {0, 1}, {150, -300}, {230, 100}), "shop_highlight");
    b.BackButton = AddButton(b.Back, heaven ? Color(0.27f, 0.36f, 0.66f, 1) : Color(0.3f, 0.07f, 0.07f, 1),
                             "\u25C0 Back", 42, p::White, 50);
    return b;
}

} // namespace

ShopMeta::ShopMetaButtonsController* BuildShopButtons(GameObject* root) {
    GameObject* canvasObject = ShopCanvasObject(root, "ShopButtons", ButtonsSortingOrder);
    auto* controller = canvasObject->AddComponent<ShopMeta::ShopMetaButtonsController>();
    SideButtons heaven = BuildSide(canvasObject, true);
    SideButtons hell = BuildSide(canvasObject, false);
    // Second and MainButton have the same type, as do the three objects, so a mix-up in this list
    // still compiles. Keep the hell block in step with this one.
    controller->_heavenShopUIButton = heaven.Second;
    controller->_heavenShopButtonObject = heaven.Main;
    controller->_heavenShopButton = heaven.MainButton;
    controller->_3secHeavenShopButtonObject = heaven.Highlight;
    controller->_3secHeavenShopButton = heaven.HighlightButton;
    controller->_heavenShopBackButtonObject = heaven.Back;
    controller->_heavenShopBackButton = heaven.BackButton;
    controller->_hellShopUIButton = hell.Second;
    controller->_hellShopButtonObject = hell.Main;
    controller->_hellShopButton = hell.MainButton;
    controller->_3secHellShopButtonObject = hell.Highlight;
    controller->_3secHellShopButton = hell.HighlightButton;
    controller->_hellShopBackButtonObject = hell.Back;
    controller->_hellShopBackButton = hell.BackButton;
    return controller;
}

} // namespace heist::content::screens::shop
