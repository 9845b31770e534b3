/*
 * Places UI pieces at a single anchor point and builds the text and progress bar from them. UiNode
 * sets up the rect, UiText adds a label to such a rect, and BuildFillBar uses both; its caller
 * then drives the returned image with SetFillAmount.
 */
#include "content/minigames/shared/UiParts.h"

#include "engine/ui/RectTransform.h"

namespace heist::content::art {

using engine::GameObject;
using engine::Vector2;

GameObject* UiNode(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    // Equal anchors make the size delta the rect's real size instead of a margin around its
    // parent.
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return go;
}

engine::ui::Text* UiText(GameObject* parent, const std::string& name, const std::string& text, int size,
                         Vector2 anchor, Vector2 at, Vector2 box) {
    GameObject* go = UiNode(name, parent, anchor, at, box);
    auto* label = go->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->FontSize = size;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = engine::Color(1, 1, 1, 0.92f);
    label->RaycastTarget = false;
    return label;
}

engine::ui::Image* BuildFillBar(GameObject* canvasObject, const std::string& name, const std::string& label,
                                Vector2 at, FillBarStyle style) {
    // The anchor is the canvas's top middle, so a negative y in `at` moves the bar down into view.
    GameObject* back = UiNode(name, canvasObject, {0.5f, 1}, at, {640, 60});
    auto* backImage = back->AddComponent<engine::ui::Image>();
    backImage->Color = style.Back;
    backImage->RaycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", back);
    auto* rect = fill->AddComponent<engine::RectTransform>();
    rect->SetFill();
    // On a stretched rect this is added to the parent's size: 640 by 60 becomes 628 by 48, and the
    // back shows as a frame.
    rect->SetSizeDelta({-12, -12});
    auto* image = fill->AddComponent<engine::ui::Image>();
    image->Color = style.Fill;
    image->Type = engine::ui::ImageType::Filled;
    image->FillMethod = engine::ui::FillMethod::Horizontal;
    image->FillOrigin = 0;
    image->SetFillAmount(0.0f);
    image->RaycastTarget = false;
    UiText(back, "Label", label, 44, {0, 0.5f}, {-80, 0}, {150, 60});
    return image;
}

} // namespace heist::content::art
