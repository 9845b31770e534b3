#pragma once
// Something floating over the whole screen that takes presses, as a money
// bubble drifting across a level does: shown, every touch lands on it
// instead of the minigame.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace heist::testing {

class PassingBubble : public engine::Component, public engine::IPointerDown, public engine::IPointerClick {
public:
    // Hidden until Show(); drawn over everything else.
    static PassingBubble* Create() {
        auto* go = engine::GameObject::Create("PassingBubble");
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::ui::Canvas>();
        canvas->RenderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
        canvas->SortingOrder = 100;
        canvas->UpdateRootLayout();
        auto* cover = engine::GameObject::Create("Cover", go);
        auto* rect = cover->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        cover->AddComponent<engine::ui::Image>()->Color = engine::Color::Clear();
        auto* bubble = cover->AddComponent<PassingBubble>();
        bubble->_root = go;
        go->SetActive(false);
        return bubble;
    }
    void Show(bool shown) {
        if (auto* root = _root.Get()) root->SetActive(shown);
    }

    void OnPointerDown(const engine::PointerEventData&) override { ++Presses; }
    void OnPointerClick(const engine::PointerEventData&) override {}

    int Presses = 0;

private:
    engine::Ref<engine::GameObject> _root;
};

} // namespace heist::testing
