#include "content/placeholder/PlaceholderTemplates.h"

#include "content/placeholder/PlaceholderDragSquare.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace heist::content {

namespace {

// A calm colour per kind, so consecutive cards look different.
engine::Color CardColor(Managers::MiniGameTypes kind) {
    // 7 and 33 share no factor, so 33 consecutive kinds get 33 different hues. Neighbours lie 7/33
    // of the colour wheel apart: kind 1 gives 7/33, and kind 5 gives 35 % 33 = 2, so 2/33.
    float h = float(int(kind) * 7 % 33) / 33.0f;
    return engine::Color::HSVToRGB(h, 0.35f, 0.85f);
}

engine::GameObject* BuildPlaceholder(Managers::MiniGameTypes kind) {
    std::string name(Managers::NameOf(kind));
    engine::GameObject* root = engine::GameObject::CreateDetached("Placeholder" + name);
    // Switched off before any component is added, so nothing wakes while the references below are
    // still unset.
    root->SetActive(false);
    auto* game = root->AddComponent<PlaceholderMiniGame>();
    game->_gameType = kind;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = engine::Color(0.45f, 0.45f, 0.5f, 1.0f);

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera", root);
    cameraObject->GetTransform()->SetLocalPosition(engine::Vector3(0, 1, -10));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = engine::Color(0.1f, 0.1f, 0.12f, 1.0f);
    game->_camera = camera;

    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();

    engine::GameObject* card = engine::GameObject::Create("Card", canvasObject);
    card->AddComponent<engine::RectTransform>()->SetFill();
    card->AddComponent<engine::ui::Image>()->Color = CardColor(kind);

    // The text's box: below the HUD's row, above the drag square.
    engine::GameObject* labelObject = engine::GameObject::Create("Label", card);
    auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
    float halfWidth = PlaceholderMiniGame::LabelWidthShare * 0.5f;
    // A share of 0.9 spans 0.05 to 0.95 of the width, and the height runs from 0.38 to 0.84.
    // FitLabel measures the text against the same two constants, so box and font fit change
    // together.
    labelRect->SetAnchorMin(engine::Vector2(0.5f - halfWidth, 0.38f));
    labelRect->SetAnchorMax(engine::Vector2(0.5f + halfWidth, 0.38f + PlaceholderMiniGame::LabelHeightShare));
    // No margin: the box is exactly the area between the anchors.
    labelRect->SetSizeDelta(engine::Vector2(0, 0));
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    label->FontSize = PlaceholderMiniGame::LabelFontSize;
    // The text is neither wrapped nor cut, because its lines are broken by hand and FitLabel
    // shrinks the font when they are too large.
    label->HorizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    label->VerticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = engine::Color(0.08f, 0.08f, 0.1f, 1.0f);
    label->RaycastTarget = false;
    // Holds until OnJustBeforeMiniGameActivated writes the kind, level number and instructions.
    label->SetText(name);
    game->_label = label;

    // A square to drag, in the lower part, clear of the text's box: its side
    // is a share of the screen's height (at most 150 px), centred at 0.2.
    engine::GameObject* pieceObject = engine::GameObject::Create("DragPiece", canvasObject);
    auto* pieceRect = pieceObject->AddComponent<engine::RectTransform>();
    pieceRect->SetAnchorMin(engine::Vector2(0.5f, 0.2f));
    pieceRect->SetAnchorMax(engine::Vector2(0.5f, 0.2f));
    pieceRect->SetSizeDelta(engine::Vector2(150, 150));
    auto* piece = pieceObject->AddComponent<PlaceholderDragSquare>();
    piece->_image = pieceObject->AddComponent<engine::ui::Image>();
    engine::GameObject* pieceLabelObject = engine::GameObject::Create("Label", pieceObject);
    pieceLabelObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* pieceLabel = pieceLabelObject->AddComponent<engine::ui::Text>();
    pieceLabel->FontSize = 24;
    pieceLabel->Alignment = engine::TextAnchor::MiddleCenter;
    pieceLabel->Color = engine::Color(0.08f, 0.08f, 0.1f, 1.0f);
    // Presses on the text go through to the square's image beneath it.
    pieceLabel->RaycastTarget = false;
    piece->_label = pieceLabel;
    return root;
}

} // namespace

// Registration and lookup both build the name here, so they cannot drift apart.
std::string PlaceholderTemplateName(Managers::MiniGameTypes kind) {
    return "Placeholder." + std::string(Managers::NameOf(kind));
}

engine::Template MakePlaceholderTemplate(Managers::MiniGameTypes kind) {
    // The lambda keeps its own copy of the kind, so it can run long after this function has
    // returned.
    return engine::Template(PlaceholderTemplateName(kind), [kind] { return BuildPlaceholder(kind); });
}

void RegisterPlaceholderTemplates() {
    // Relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < Managers::MiniGameTypeCount; ++i) {
        auto kind = Managers::MiniGameTypes(i);
        // A template already registered under this name is kept, which makes a second call
        // harmless.
        if (!engine::Template::Find(PlaceholderTemplateName(kind)))
            engine::Template::Register(MakePlaceholderTemplate(kind));
    }
}

} // namespace heist::content
