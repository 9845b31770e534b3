// The saga map: five stations on a winding road over a night city, one
// stage per station (a pin that drops onto it and a banner), and the
// continue button. The stages animate on real time: the game stands still
// under the map.
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/SagaMap/SagaMapStates.h"

#include <string>

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// Where the stations stand, as anchors of the map (bottom to top).
constexpr Vector2 Stations[SagaStageCount] = {
    {0.28f, 0.2f}, {0.7f, 0.33f}, {0.32f, 0.47f}, {0.68f, 0.6f}, {0.36f, 0.73f}};

void Road(engine::GameObject* map) {
    // Dots from each station to the next.
    for (int i = 0; i + 1 < SagaStageCount; ++i)
        for (int d = 1; d < 6; ++d) {
            float t = float(d) / 6.0f;
            Vector2 a = Stations[i], b = Stations[i + 1];
            Vector2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            AddImage(Node(map, "RoadDot", at, {0, 0}, {26, 26})->GetGameObject(),
                     engine::Color(1, 1, 1, 0.35f), Disc());
        }
}

void Station(engine::GameObject* map, int i) {
    engine::RectTransform* station =
        Node(map, "Station" + std::to_string(i + 1), Stations[i], {0, 0}, {150, 150});
    engine::GameObject* s = station->GetGameObject();
    AddImage(s, engine::Color(0.2f, 0.24f, 0.38f, 1), Disc());
    AddImage(Node(s, "Rim", {0.5f, 0.5f}, {0, 0}, {150, 150})->GetGameObject(), engine::Color(1, 1, 1, 0.5f),
             Ring(0.1f));
    AddText(FillNode(s, "Number")->GetGameObject(),
            std::to_string((i + 1) * SagaMapManager::STAGE_COUNT_ON_SAGAMAP), 54, p::White, true);
}

SagaMapStates* Stage(engine::GameObject* map, int i) {
    engine::RectTransform* stage =
        Node(map, "Stage" + std::to_string(i + 1), Stations[i], {0, 0}, {150, 150});
    engine::GameObject* s = stage->GetGameObject();
    // Hidden until its level comes, and awake only then, with its relay set.
    s->SetActive(false);
    AddImage(Node(s, "Glow", {0.5f, 0.5f}, {0, 0}, {230, 230})->GetGameObject(), p::Gold, Ring(0.16f));
    engine::RectTransform* pin = Node(s, "Pin", {0.5f, 0.5f}, {0, 90}, {120, 120});
    AddImage(pin->GetGameObject(), p::Gold, Disc());
    AddImage(Node(pin->GetGameObject(), "Star", {0.5f, 0.5f}, {0, 0}, {84, 84})->GetGameObject(), p::White,
             StarSprite(5, 0.45f, p::White));
    // The banner sits on the side of the screen's middle.
    float side = Stations[i].x < 0.5f ? 1.0f : -1.0f;
    engine::RectTransform* banner = Node(s, "Banner", {0.5f, 0.5f}, {side * 300.0f, -10}, {380, 110});
    AddImage(banner->GetGameObject(), p::Paper, RoundedBox(380, 110, 55));
    AddText(FillNode(banner->GetGameObject(), "Label")->GetGameObject(),
            "Level " + std::to_string((i + 1) * SagaMapManager::STAGE_COUNT_ON_SAGAMAP) + "!", 52, p::Ink,
            true);
    AddAnimator(s, "saga_stage", true);
    auto* relay = s->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* state = s->AddComponent<SagaMapStates>();
    state->_event = relay;
    return state;
}

} // namespace

SagaMapManager* BuildSagaMap(engine::GameObject* canvas) {
    engine::GameObject* root = FillNode(canvas, "SagaMap")->GetGameObject();
    auto* manager = root->AddComponent<SagaMapManager>();
    manager->_closingDelayAfterClick = 0.4f;
    engine::GameObject* map = FillNode(root, "Container")->GetGameObject();
    manager->_container = map;
    AddImage(map, engine::Color(0.07f, 0.09f, 0.18f, 1), nullptr, true);
    // A skyline along the bottom.
    constexpr float heights[] = {260, 380, 300, 460, 340, 420, 280};
    for (int b = 0; b < 7; ++b)
        AddImage(Node(map, "Building", {float(b) / 6.0f, 0}, {0, 0}, {180, heights[b]}, {0.5f, 0})
                     ->GetGameObject(),
                 engine::Color(0.11f, 0.13f, 0.25f, 1), RoundedBox(180, heights[b], 12));
    AddShadowedText(Node(map, "Title", {0.5f, 0.9f}, {0, 0}, {900, 140})->GetGameObject(), "The heist map",
                    86, p::White, {4, -4});
    Road(map);
    for (int i = 0; i < SagaStageCount; ++i)
        Station(map, i);
    for (int i = 0; i < SagaStageCount; ++i)
        manager->_states.push_back(Stage(map, i));
    engine::RectTransform* button = Node(map, "TapToContinue", {0.5f, 0.08f}, {0, 0}, {640, 150});
    manager->_tapToContinue =
        AddButton(button->GetGameObject(), p::Green, "Tap to continue", 60, p::White, 75);
    button->GetGameObject()->SetActive(false);
    map->SetActive(false);
    return manager;
}

} // namespace heist::content::screens
