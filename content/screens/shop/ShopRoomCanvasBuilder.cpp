/*
 * Builds the input layer of a room and its welcome panel. BuildRoomCanvas lays a clear,
 * press-taking sheet over the screen, adds the ShopCanvas that handles the input, and connects it
 * to the room's camera and to the panel from BuildWelcome. It relies on BuildRoomWorld having set
 * the camera on the same ShopMetaMinigame beforehand.
 */
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/shop/ShopBuilders.h"
#include "engine/ui/Canvas.h"
#include "screens/shop/ShopCanvas.h"
#include "screens/shop/ShopMetaMinigame.h"
#include "screens/shop/WelcomeScreen.h"

namespace heist::content::screens::shop {

namespace {

namespace p = palette;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Under the cards (50): a press on a card never reaches the room.
constexpr int InputCanvasSortingOrder = 40;
// Over the cards, under the screens' canvas (100).
constexpr int WelcomeSortingOrder = 60;
constexpr float PanelWidth = 860, PanelHeight = 430;

// Returns the screen component of a finished but hidden panel. The look only changes the colours
// and the title; layout and hint are shared.
ShopMeta::WelcomeScreen* BuildWelcome(GameObject* canvasObject, const SideLook& look) {
    GameObject* welcome = FillNode(canvasObject, "Welcome")->GetGameObject();
    auto* canvas = welcome->AddComponent<engine::ui::Canvas>();
    // The panel sits inside the input canvas, which sorts at 40. Without the override its own
    // order of 60 would not count and the cards at 50 would cover it.
    canvas->OverrideSorting = true;
    canvas->SortingOrder = WelcomeSortingOrder;
    // The dim takes presses too: they pass up to the room's input.
    AddImage(welcome, Color(0.02f, 0.03f, 0.08f, 0.5f), nullptr, true);
    GameObject* panel = Child(welcome, "Panel", {0.5f, 0.56f}, {0, 0}, {PanelWidth, PanelHeight});
    Color top = look.Heaven ? Color(0.99f, 0.97f, 0.9f, 1) : Color(0.55f, 0.12f, 0.1f, 1);
    Color ink = look.Heaven ? p::Ink : p::White;
    AddImage(panel, top, RoundedBox(PanelWidth, PanelHeight, 48));
    AddImage(Child(panel, "Band", {0.5f, 1}, {0, -70}, {PanelWidth - 60, 8}), p::Gold,
             RoundedBox(PanelWidth - 60, 8, 4));
    AddText(Child(panel, "Title", {0.5f, 1}, {0, -150}, {PanelWidth - 60, 120}),
            look.Heaven ? "Welcome to Heaven!" : "Welcome to Hell!", 72, ink, true);
    AddText(Child(panel, "Hint", {0.5f, 0}, {0, 150}, {PanelWidth - 80, 150}),
            "Decorate the room with your money.\nDrag to look around, pinch to zoom.", 40, ink, false);
    AddAnimator(welcome, "shop_welcome", true);
    auto* screen = welcome->AddComponent<ShopMeta::WelcomeScreen>();
    // Switched off only after everything is attached, so the room opens without the panel until
    // something activates it.
    welcome->SetActive(false);
    return screen;
}

} // namespace

void BuildRoomCanvas(GameObject* room, const SideLook& look, ShopMeta::ShopMetaMinigame& side) {
    GameObject* canvasObject = ShopCanvasObject(room, look.Name + "Input", InputCanvasSortingOrder);
    // An invisible sheet over the whole screen takes the presses for the room.
    AddImage(FillNode(canvasObject, "Sheet")->GetGameObject(), p::Clear, nullptr, true);
    auto* input = canvasObject->AddComponent<ShopMeta::ShopCanvas>();
    // Copies the pointer as it is now; a camera assigned to side later would not reach the input.
    input->_shopCamera = side._shopMetaCamera;
    input->_welcomeScreen = BuildWelcome(canvasObject, look);
    side._canvas = input;
}

} // namespace heist::content::screens::shop
