#pragma once
// A band across the screen, over every level canvas, that takes presses as
// a floating bubble does: the scripted players must press around it or wait.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace heist::testing {

class PressCatcher : public engine::Component, public engine::IPointerDown {
public:
    int Presses = 0;
    void OnPointerDown(const engine::PointerEventData&) override { ++Presses; }
};

// Covers the screen from `from` to `to` of its height; switch the returned
// catcher's parent (Cover()) off to lift it.
inline PressCatcher* CoverScreenBand(float from, float to) {
    auto* go = engine::GameObject::Create("Cover");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::ui::Canvas>()->SortingOrder = 100;
    auto* band = engine::GameObject::Create("Band", go);
    auto* rect = band->AddComponent<engine::RectTransform>();
    rect->SetFill();
    rect->SetAnchorMin(engine::Vector2(0, from));
    rect->SetAnchorMax(engine::Vector2(1, to));
    band->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    return band->AddComponent<PressCatcher>();
}

inline engine::GameObject* Cover(PressCatcher* catcher) {
    return catcher->GetGameObject()->Parent();
}

} // namespace heist::testing
