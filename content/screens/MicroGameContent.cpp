/*
 * Turns a small table of offer kinds into templates for full-screen offers. Each row picks the
 * game rule, the scenery, the texts and the button colour, and Build assembles the object from it:
 * animator and relay, game component, camera, optional 3D scene, then a canvas with the offer card
 * and buttons. The game component is the hub, and Build writes the references it works with into
 * its fields. MicroGameTemplates walks the table in order, registers what is not registered yet
 * and slips the spinner's template in between.
 */
#include "content/screens/MicroGameContent.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/SpinnerContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/MicroGames/MysteryBox.h"
#include "screens/MicroGames/Sashimi.h"
#include "screens/MicroGames/SashimiWithMoney.h"

namespace heist::content::screens {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Managers::MicroGameTypes;
namespace p = palette;

constexpr const char* Owner = "MicroGames";

// Decides the animation, the scenery and whether the game counts as 2D.
enum class Look { GiftBox, Plates, Table };
// Decides which component runs the offer; Buy also adds the price row and a dark button label.
enum class Game { Box, ItemPop, Buy };

// One row of the table. The template's function keeps its own copy, and the text pointers stay
// valid because they point at string literals.
struct Kind {
    MicroGameTypes Type;
    Game Rule;
    Look Scenery;
    const char* Title;
    const char* RewardedLabel;
    engine::Color Accent;
};

// clang-format off
const Kind Kinds[] = {
    {MicroGameTypes::SashimiCharacterRW,        Game::ItemPop, Look::Plates,  "ITEM POP!",     "GET IT",  p::Green},
    {MicroGameTypes::MysteryBox,                Game::Box,     Look::GiftBox, "GIFT BOX!",     "OPEN IT", p::Green},
    {MicroGameTypes::SashimiItemWithMoney,      Game::Buy,     Look::Plates,  "SPECIAL OFFER", "BUY",     p::Gold},
    {MicroGameTypes::SashimiCharacterWithMoney, Game::Buy,     Look::Table,   "SPECIAL OFFER", "BUY",     p::Gold},
    {MicroGameTypes::SashimiItemRW,             Game::ItemPop, Look::Table,   "ITEM POP!",     "GET IT",  p::Green},
};
// clang-format on

GameObject* Solid(const std::string& name, GameObject* parent, engine::PrimitiveType shape, Vector3 position,
                  Vector3 scale, const engine::Color& color, Vector3 euler = Vector3::Zero()) {
    // Uses the shared mesh of each primitive, so the many small shapes do not each need one of
    // their own.
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(shape), name, parent, position, scale, color,
                      euler);
}

void BuildGiftBox(GameObject* scene) {
    GameObject* box = art::Node("Box", scene);
    const engine::Color paper(0.93f, 0.27f, 0.36f, 1), ribbon = p::Gold;
    Solid("Base", box, engine::PrimitiveType::Cube, {0, 0, 0}, {1.6f, 1.1f, 1.6f}, paper);
    // The ribbons are 0.02 larger than the base, 1.12 against 1.1 and 1.62 against 1.6. They stand
    // out by 0.01 on each side, so their faces do not flicker against the paper.
    Solid("RibbonX", box, engine::PrimitiveType::Cube, {0, 0, 0}, {0.28f, 1.12f, 1.62f}, ribbon);
    Solid("RibbonZ", box, engine::PrimitiveType::Cube, {0, 0, 0}, {1.62f, 1.12f, 0.28f}, ribbon);
    // A node of its own, so the lid, its band and the bow move as one piece. The lid's underside
    // is at 0.62 - 0.15 = 0.47, a little below the base's top at 0.55, which closes the seam.
    GameObject* lid = art::Node("Lid", box, {0, 0.62f, 0});
    Solid("Top", lid, engine::PrimitiveType::Cube, {0, 0, 0}, {1.78f, 0.3f, 1.78f}, paper);
    Solid("Band", lid, engine::PrimitiveType::Cube, {0, 0, 0}, {0.3f, 0.32f, 1.8f}, ribbon);
    Solid("BowL", lid, engine::PrimitiveType::Sphere, {-0.22f, 0.3f, 0}, {0.42f, 0.3f, 0.3f}, ribbon);
    Solid("BowR", lid, engine::PrimitiveType::Sphere, {0.22f, 0.3f, 0}, {0.42f, 0.3f, 0.3f}, ribbon);
}

void BuildTable(GameObject* scene) {
    Solid("Table", scene, engine::PrimitiveType::Cylinder, {0, -0.55f, 0}, {5.2f, 0.12f, 2.6f},
          engine::Color(0.55f, 0.36f, 0.22f, 1));
    GameObject* plates = art::Node("Plates", scene);
    const char* names[] = {"Left", "Centre", "Right"};
    const float xs[] = {-1.5f, 0, 1.5f};
    // Plates and domes hang under one named node per place, so each can be moved separately. The
    // canvas version uses the same three names, and in both the centre one has the gold accent.
    for (int i = 0; i < 3; ++i) {
        GameObject* plate = art::Node(names[i], plates, {xs[i], 0, 0});
        Solid("Plate", plate, engine::PrimitiveType::Cylinder, {0, -0.4f, 0}, {1.2f, 0.06f, 1.2f}, p::Paper);
        Solid("Dome", plate, engine::PrimitiveType::Sphere, {0, -0.2f, 0}, {0.9f, 0.7f, 0.9f},
              i == 1 ? p::Gold : engine::Color(0.78f, 0.80f, 0.86f, 1));
    }
}

void BuildCanvasPlates(GameObject* panel) {
    // The flat counterpart of the table for the 2D look. Plates are 300 wide and 320 apart,
    // leaving 20 between them, and the outer edges at 470 stay inside the 540 half width.
    GameObject* plates = Node(panel, "Plates", {0.5f, 0.4f}, {0, 0}, {1080, 320})->GetGameObject();
    const char* names[] = {"Left", "Centre", "Right"};
    const float xs[] = {-320, 0, 320};
    for (int i = 0; i < 3; ++i) {
        GameObject* plate = Node(plates, names[i], {0.5f, 0.5f}, {xs[i], 0}, {300, 300})->GetGameObject();
        // The plate's own image is the dark shadow; the paper face is smaller and raised by 10, so
        // the shadow shows mostly below it.
        AddImage(plate, engine::Color(0.02f, 0.03f, 0.07f, 0.35f), Disc());
        GameObject* face = Node(plate, "Face", {0.5f, 0.5f}, {0, 10}, {280, 280})->GetGameObject();
        AddImage(face, p::Paper, Disc());
        GameObject* rim = Node(face, "Rim", {0.5f, 0.5f}, {0, 0}, {200, 200})->GetGameObject();
        AddImage(rim, i == 1 ? p::Gold : p::PaperShade, Ring(0.16f));
    }
}

GameObject* Build(const Kind& k) {
    GameObject* root =
        GameObject::CreateDetached(std::string("MicroGame") + std::string(Managers::NameOf(k.Type)));
    // Inactive from the start, so the object is not live while its components are added and their
    // fields are still unset.
    root->SetActive(false);
    // The animator and its relay first, on the root: the clips' paths start here.
    auto* animator = AddAnimator(root,
                                 k.Scenery == Look::GiftBox  ? "micro_gift_box"
                                 : k.Scenery == Look::Plates ? "micro_plates"
                                                             : "micro_table",
                                 true);
    auto* relay = root->AddComponent<Utilities::AnimEventTriggerDetector>();
    ItemMicroGame* game = nullptr;
    // Stays null except for the Buy rule, where it points to the same component as game. Later
    // code uses it to tell whether a price is needed.
    SashimiWithMoney* buy = nullptr;
    if (k.Rule == Game::Box)
        game = root->AddComponent<MysteryBox>();
    else if (k.Rule == Game::ItemPop)
        game = root->AddComponent<Sashimi>();
    else
        game = buy = root->AddComponent<SashimiWithMoney>();
    game->_microGameType = k.Type;
    // The plates are drawn on the canvas, so that look has no 3D scene and stands over the picture
    // behind it.
    game->Is2DGame = k.Scenery == Look::Plates;
    game->_animator = animator;
    game->_animEventTrigger = relay;

    // From 9 units back, the 14 degree downward tilt brings the line of sight to about y 0.36 at z
    // 0. The scene's origin is at -0.9, so it appears below the middle and leaves the upper part
    // to the offer card.
    GameObject* cameraObject = art::Node("Camera", root, {0, 2.6f, -9.0f}, {14, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::Skybox;
    camera->BackgroundColor = engine::Color(0.26f, 0.36f, 0.62f, 1);
    camera->FieldOfView = 50.0f;
    camera->Near = 0.1f;
    camera->Far = 60.0f;
    game->_camera = camera;

    if (k.Scenery != Look::Plates) {
        GameObject* scene = art::Node("Scene", root, {0, -0.9f, 0});
        if (k.Scenery == Look::GiftBox)
            BuildGiftBox(scene);
        else
            BuildTable(scene);
    }

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    // Added before the canvas, because the panel and everything under it are laid out relative to
    // this rectangle.
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->RenderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = camera;
    // The canvas stands in the same camera's view as the scenery, so the distance must lie between
    // the near and far planes, 0.1 and 60.
    canvas->PlaneDistance = ItemMicroGame::CanvasPlaneDistance;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    // Halfway between matching the width and matching the height, so screens taller or wider than
    // 1080 by 1920 are met in the middle.
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    GameObject* panel = FillNode(canvasObject, "Panel")->GetGameObject();
    if (k.Scenery == Look::Plates) {
        // A 2D game stands over the minigame's own picture: a shade keeps the offer readable.
        AddImage(FillNode(panel, "Shade")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.35f));
        BuildCanvasPlates(panel);
    }

    GameObject* title = Node(panel, "Title", {0.5f, 0.86f}, {0, 0}, {1000, 150})->GetGameObject();
    AddShadowedText(title, k.Title, 104, p::White, {0, -8});

    // The offered item: its picture on a card and its name below.
    GameObject* offer = Node(panel, "Offer", {0.5f, 0.66f}, {0, 0}, {560, 500})->GetGameObject();
    AddImage(offer, p::Paper, RoundedBox(560, 500, 60));
    GameObject* pictureObject =
        Node(offer, "Picture", {0.5f, 1}, {0, -40}, {300, 300}, {0.5f, 1})->GetGameObject();
    // The game keeps this image and the name text below, so the item on offer can be filled in for
    // each showing.
    game->_changeableShowRewardedObjectImage = AddImage(pictureObject, p::White);
    GameObject* nameObject = Node(offer, "Name", {0.5f, 0}, {0, 40}, {520, 110}, {0.5f, 0})->GetGameObject();
    game->_changeableShowRewardedObjectName = AddText(nameObject, "", 60, p::Ink, true);

    // The 420 units hold three rows: the price from 210 down to 100, the main button from 75 to
    // -95 and the refusal from -120 to -220, with 25 between them. Without a price the other two
    // stay where they are.
    GameObject* buttons = Node(panel, "Buttons", {0.5f, 0.17f}, {0, 0}, {1080, 420})->GetGameObject();
    if (buy) {
        GameObject* price = Node(buttons, "Price", {0.5f, 1}, {0, 0}, {420, 110}, {0.5f, 1})->GetGameObject();
        AddImage(price, p::Night, RoundedBox(420, 110, 55));
        GameObject* coin = Node(price, "Coin", {0, 0.5f}, {70, 0}, {70, 70})->GetGameObject();
        AddImage(coin, p::Gold, Disc());
        GameObject* amount = Node(price, "Amount", {0.5f, 0.5f}, {40, 0}, {280, 100})->GetGameObject();
        // This field belongs to SashimiWithMoney, which is why it is set through buy and not
        // through game.
        buy->_moneyText = AddText(amount, "0", 64, p::Gold, true);
    }
    GameObject* get = Node(buttons, "Rewarded", {0.5f, 0.5f}, {0, -10}, {600, 170})->GetGameObject();
    // Buy rows have a gold accent, on which the dark ink reads better than white. The radius of 85
    // is half the height and gives round ends.
    game->_rewardedButton =
        AddButton(get, k.Accent, k.RewardedLabel, 76, k.Rule == Game::Buy ? p::Ink : p::White, 85);
    GameObject* skip = Node(buttons, "NoThanks", {0.5f, 0}, {0, -10}, {520, 100}, {0.5f, 0})->GetGameObject();
    game->_noThanksButton = AddButton(skip, p::Clear, "", 0, p::White, 0);
    // The button is drawn clear and its visible words are put on the same node, so they stand
    // directly on the background.
    AddShadowedText(skip, "No, thanks", 56, p::PaperShade, {0, -4});
    return root;
}

} // namespace

std::string MicroGameTemplateName(Managers::MicroGameTypes kind) {
    // Lookup and registration must use the same string, so callers should take the name from here
    // instead of composing it.
    return "MicroGame." + std::string(Managers::NameOf(kind));
}

// Returns six templates, the five table rows plus the spinner. Calling it again is harmless, since
// templates already registered are found by name and reused.
std::vector<engine::Template> MicroGameTemplates() {
    std::vector<engine::Template> out;
    for (const Kind& k : Kinds) {
        // The table has no row for the spinner, so it is inserted just before this kind and
        // becomes the third entry. Reordering the rows would move it and change the positions
        // callers see.
        if (k.Type == MicroGameTypes::SashimiItemWithMoney) out.push_back(SpinnerTemplate()); // kind order
        std::string name = MicroGameTemplateName(k.Type);
        engine::Template t = engine::Template::Find(name);
        if (!t) {
            // The row is captured by value, so the function does not depend on the loop variable
            // when it runs later.
            t = engine::Template(name, [k] { return Build(k); });
            // Registered under its name so that the Find above succeeds on the next call.
            engine::Template::Register(t);
        }
        out.push_back(t);
    }
    return out;
}

} // namespace heist::content::screens
