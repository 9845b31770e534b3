/*
 * Builds the touch layer and runs the hint above it. BuildTouchCanvas makes the canvas and its
 * input object, the minigame puts its own input there, and BuildDragHint then takes both. The hint
 * subscribes to that input in Start and leaves at its first drag.
 */
#include "content/minigames/shared/TouchCanvas.h"

#include "content/minigames/shared/UiParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"

namespace heist::content::art {

using engine::GameObject;

void DragHint::Start() {
    // With no input nothing is attached, and the hint stays on screen.
    if (auto* input = _input.Get()) input->OnDrag.Attach(this, &DragHint::OnDrag);
}

void DragHint::OnDrag(const engine::PointerEventData&) {
    if (auto* input = _input.Get()) input->OnDrag.Detach(this, &DragHint::OnDrag);
    GetGameObject()->SetActive(false);
}

TouchCanvas BuildTouchCanvas(GameObject* parent, int sortingOrder) {
    TouchCanvas out;
    out.Canvas = BuildScaledCanvas(parent, sortingOrder);
    GameObject* canvasObject = out.Canvas->GetGameObject();
    out.Input = GameObject::Create("Input", canvasObject);
    out.Input->AddComponent<engine::RectTransform>()->SetFill();
    out.Input->AddComponent<TouchArea>();
    out.Input->AddComponent<InputEventHandler>();
    return out;
}

GameObject* BuildDragHint(const TouchCanvas& canvas, const std::string& text, DragHint::Input* input) {
    GameObject* hint = GameObject::Create("Hint", canvas.Canvas->GetGameObject());
    auto* rect = hint->AddComponent<engine::RectTransform>();
    // Anchors and pivot share the bottom centre, so the band covers 260 to 380 units above the
    // canvas's lower edge.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 260});
    rect->SetSizeDelta({900, 120});
    auto* plate = hint->AddComponent<engine::ui::Image>();
    plate->Color = engine::Color(0.05f, 0.06f, 0.09f, 0.7f);
    // Neither plate nor text takes raycasts, so a drag that begins on the hint still reaches the
    // input area.
    plate->RaycastTarget = false;
    GameObject* textObject = GameObject::Create("Text", hint);
    textObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* label = textObject->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->FontSize = 56;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = engine::Color(1, 1, 1, 1);
    label->RaycastTarget = false;
    hint->AddComponent<DragHint>()->_input = input;
    return hint;
}

} // namespace heist::content::art
