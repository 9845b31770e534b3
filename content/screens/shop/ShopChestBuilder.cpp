/*
 * Builds the chest that stands in a room and pays out for a video, from cubes and two world
 * labels. BuildChest takes the side's colours from LookOf, puts the parts under one node, adds the
 * behaviour that runs the chest and stores it in the side's _chest. BuildTimer needs that
 * behaviour to exist already, because it writes the timer component into it. ShopHarness.cpp later
 * reaches the chest through the same _chest field.
 */
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/WorldLabel.h"
#include "content/screens/shop/ShopBuilders.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/shop/ChestTimerBehaviour.h"
#include "screens/shop/ShopMetaMinigame.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"

namespace heist::content::screens::shop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using P = engine::PrimitiveType;

// On the path between the first two rows of items, in the middle of the view from the camera's start pose.
const Vector3 ChestPosition(-50, 0, -80);
constexpr float Width = 58, Height = 30, Depth = 40;
// The camera's pitch: labels face it.
constexpr float LabelPitch = 52.0f;

// LookOf fills these by position, so a colour added or moved here must be added or moved in both
// of its lists. A wrong order still compiles and merely paints the wrong part.
struct ChestLook {
    Color Body, Band, Lid, Metal, Coins, Plate, Digits;
};

ChestLook LookOf(const SideLook& look) {
    if (look.Heaven)
        return {Color(0.33f, 0.45f, 0.86f, 1),
                palette::Gold,
                Color(0.42f, 0.56f, 0.95f, 1),
                palette::Gold,
                palette::Gold,
                Color(0.16f, 0.2f, 0.36f, 0.92f),
                palette::White};
    return {Color(0.24f, 0.2f, 0.22f, 1), Color(0.95f, 0.55f, 0.2f, 1), Color(0.31f, 0.26f, 0.28f, 1),
            Color(1.0f, 0.74f, 0.3f, 1),  Color(1.0f, 0.62f, 0.22f, 1), Color(0.1f, 0.05f, 0.05f, 0.92f),
            Color(1.0f, 0.84f, 0.62f, 1)};
}

engine::TextMesh* Label(GameObject* parent, const char* name, const Vector3& at, float height,
                        const Color& color, const std::string& text) {
    return WorldLabel(parent, name, at, LabelPitch, height, color, text);
}

GameObject* BuildTimer(GameObject* chest, const SideLook& look, const ChestLook& colors,
                       ShopMeta::ShopMetaRewardedChestBehaviour& behaviour) {
    GameObject* timer = art::Node("Timer", chest, Vector3(0, Height + 44, 8));
    // A plate behind the digits, tilted with them, so they read over either room.
    GameObject* plate = art::Node("Plate", timer, Vector3(0, 0, 1.5f), Vector3(LabelPitch, 0, 0));
    // The rim is 5 units larger than the board in width and height and sits slightly further back,
    // so it shows as a border 2.5 units wide.
    RoomPart(look, plate, "Board", P::Cube, Vector3::Zero(), {56, 21, 2}, colors.Plate, false);
    RoomPart(look, plate, "Rim", P::Cube, {0, 0, 0.6f}, {61, 26, 1.5f}, colors.Band, false);
    auto* component = timer->AddComponent<GameMechBehaviours::MetaMiniGames::ShopMeta::ChestTimerBehaviour>();
    component->text = Label(timer, "Label", Vector3::Zero(), 16.5f, colors.Digits, "05:00");
    behaviour._chestTimerBehaviour = component;
    return timer;
}

} // namespace

void BuildChest(GameObject* world, const SideLook& look, ShopMeta::ShopMetaMinigame& side) {
    ChestLook colors = LookOf(look);
    GameObject* go = art::Node(look.Name + "Chest", world, ChestPosition);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    // The whole chest with its timer takes the tap: a small target on a phone otherwise.
    collider->SetSize(Vector3(Width + 20, Height + 70, Depth + 20));
    // The box is 78 by 100 by 60. Its centre at half the height, 50, makes it start at the floor
    // and reach 100, above the timer's node at 30 + 44 = 74.
    collider->SetCenter(Vector3(0, (Height + 70) * 0.5f, 0));
    RoomPart(look, go, "Body", P::Cube, {0, Height * 0.5f, 0}, {Width, Height, Depth}, colors.Body);
    // The bands sit 17.4 units left and right of the middle. They are 2 percent higher and deeper
    // than the body, which keeps their faces from lying in the same plane as its faces and
    // flickering.
    for (float x : {-0.3f, 0.3f})
        RoomPart(look, go, x < 0 ? "BandLeft" : "BandRight", P::Cube, {Width * x, Height * 0.5f, 0},
                 {Width * 0.08f, Height * 1.02f, Depth * 1.02f}, colors.Band);
    // The coins span 27.3 to 30.3 in height and so rise just over the body's top at 30, where the
    // closed lid hides them.
    RoomPart(look, go, "Coins", P::Cube, {0, Height * 0.96f, 0}, {Width * 0.86f, 3, Depth * 0.82f},
             colors.Coins, false);
    // The lid's node lies on the top back edge and its parts are shifted forward by half the
    // depth. Turning the node therefore swings the lid like a hinge; a node in the middle would
    // spin it in place.
    GameObject* lid = art::Node("Lid", go, Vector3(0, Height, Depth * 0.5f));
    RoomPart(look, lid, "LidTop", P::Cube, {0, 5, -Depth * 0.5f}, {Width * 1.03f, 10, Depth * 1.03f},
             colors.Lid);
    RoomPart(look, lid, "LidBand", P::Cube, {0, 5, -Depth * 0.5f}, {Width * 0.1f, 10.5f, Depth * 1.05f},
             colors.Band);
    RoomPart(look, go, "Lock", P::Cube, {0, Height * 0.8f, -Depth * 0.52f}, {10, 12, 3}, colors.Metal);
    auto* amount = Label(go, "Amount", Vector3(0, Height + 12, -12), 26, colors.Metal, "0");
    // Hidden from the start; the behaviour gets hold of the label through _moneyAmountText.
    amount->GetGameObject()->SetActive(false);

    auto* behaviour = go->AddComponent<ShopMeta::ShopMetaRewardedChestBehaviour>();
    // The heaven chest counts as primary score and the hell one does not, matching the two kinds
    // of money ShopHarness::PlayCards checks for the cards.
    behaviour->_isPrimaryScore = look.Heaven;
    behaviour->_moneyAmountText = amount;
    behaviour->_animator = AddAnimator(go, "chest", true);
    behaviour->_animEventTriggerDetector = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    BuildTimer(go, look, colors, *behaviour);
    side._chest = behaviour;
}

} // namespace heist::content::screens::shop
