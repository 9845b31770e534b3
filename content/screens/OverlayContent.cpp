// The rate-us prompt, the tutorial hand and the minigame description.
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "screens/Overlays/MiniGameDescriptionOverlayUI.h"
#include "screens/Overlays/TutorialHandOverlayUI.h"
#include "screens/RateUs/AndroidRateUs.h"

namespace heist::content::screens {

namespace {
using engine::Vector2;
namespace p = palette;

// Anchor and pivot both sit on the top edge, so top is the distance from the parent's top down to
// the text's own top. The rate-us title at 90, 110 tall, ends at 200, and the stars begin at 230.
engine::ui::Text* TopText(engine::GameObject* parent, const char* name, float top, Vector2 size,
                          const std::string& text, int fontSize, const engine::Color& color, bool bold) {
    return AddText(Node(parent, name, {0.5f, 1}, {0, -top}, size, {0.5f, 1})->GetGameObject(), text, fontSize,
                   color, bold);
}

// One rounded piece of the hand, with its outline drawn first.
void HandPiece(engine::GameObject* outline, engine::GameObject* fill, const char* name, Vector2 at,
               Vector2 size, float degrees) {
    // The rim's width on each side, not scaled with the hand: the outline box grows by 22 both
    // ways.
    constexpr float line = 11.0f;
    engine::RectTransform* o = Node(outline, name, {0.5f, 0.5f}, at, {size.x + 2 * line, size.y + 2 * line});
    o->SetLocalEulerAngles(engine::Vector3(0, 0, degrees));
    // A radius of half the width rounds the ends fully. The outline adds the same 11 to it, so the
    // rim stays even round the curve: for the finger, 41.85 inside and 52.85 outside.
    AddImage(o->GetGameObject(), p::Ink,
             RoundedBox(size.x + 2 * line, size.y + 2 * line, size.x * 0.5f + line));
    engine::RectTransform* f = Node(fill, name, {0.5f, 0.5f}, at, size);
    f->SetLocalEulerAngles(engine::Vector3(0, 0, degrees));
    AddImage(f->GetGameObject(), p::White, RoundedBox(size.x, size.y, size.x * 0.5f));
}
} // namespace

void BuildRateUs(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenObject(canvas, "AndroidRateUsOverlay");
    // Its animation runs on real time: the prompt may stand over a stopped game.
    auto* animator = AddAnimator(go, "rate_us", true);
    auto* events = go->AddComponent<UI::Overlays::AndroidRateUsPopUpAnimatorEvents>();
    auto* prompt = go->AddComponent<AndroidRateUs>();
    prompt->_type = UI::Overlays::Enums::OverlayTypes::AndroidRateUsOverlayUI;
    prompt->_animator = animator;
    prompt->_animEvents = events;

    // Clear at first but already taking touches, so the screen behind the prompt cannot be
    // pressed.
    AddImage(FillNode(go, "Shade")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.0f), nullptr, true);
    constexpr Vector2 size{860, 920};
    engine::RectTransform* window = Node(go, "Window", {0.5f, 0.5f}, {0, 0}, size);
    // Flat in x and y, so the window and all it holds stay unseen until the scale is raised.
    window->SetLocalScale(engine::Vector3(0, 0, 1));
    AddImage(Node(window->GetGameObject(), "Lift", {0.5f, 0.5f}, {0, -14}, size)->GetGameObject(),
             engine::Color(0.02f, 0.03f, 0.07f, 0.45f), RoundedBox(size.x, size.y, 64));
    AddImage(FillNode(window->GetGameObject(), "Face")->GetGameObject(), p::Paper,
             RoundedBox(size.x, size.y, 64));
    TopText(window->GetGameObject(), "Title", 90, {800, 110}, "Enjoying Heist?", 80, p::Ink, true);
    TopText(window->GetGameObject(), "Stars", 230, {760, 160}, "\u2605\u2605\u2605\u2605\u2605", 124, p::Gold,
            true);
    TopText(window->GetGameObject(), "Body", 420, {760, 150},
            "If you like the game,\nplease give us a rating!", 50, p::InkSoft, false);
    engine::RectTransform* rate =
        Node(window->GetGameObject(), "RateButton", {0.5f, 0}, {0, 200}, {620, 156}, {0.5f, 0});
    prompt->_rateButton = AddButton(rate->GetGameObject(), p::Green, "Rate us", 64, p::White, 78);
    engine::RectTransform* no =
        Node(window->GetGameObject(), "NoThanksButton", {0.5f, 0}, {0, 70}, {460, 110}, {0.5f, 0});
    // The button's own caption is empty; the words are a child label that fills it.
    prompt->_noThanksButton = AddButton(no->GetGameObject(), p::Clear, "", 0, p::InkSoft, 0);
    AddText(FillNode(no->GetGameObject(), "Label")->GetGameObject(), "No thanks", 50, p::InkSoft, false);
}

void BuildTutorialHandOverlay(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenObject(canvas, "TutorialHandOverlay");
    auto* overlay = go->AddComponent<UI::Overlays::TutorialHandOverlayUI>();
    overlay->_type = UI::Overlays::Enums::OverlayTypes::TutorialHandOverlayUI;

    // The hand's pivot is its fingertip: that is the point the movement places.
    engine::RectTransform* hand = Node(go, "Hand", {0, 0}, {0, 0}, {1, 1});
    overlay->_handTransform = hand;
    overlay->_handAnimator = AddAnimator(hand->GetGameObject(), "hand", false);
    // A child of the hand at offset zero, so the ring stays centred on the fingertip wherever the
    // hand goes. It starts with no size and no opacity.
    engine::RectTransform* ripple = Node(hand->GetGameObject(), "Ripple", {0.5f, 0.5f}, {0, 0}, {220, 220});
    ripple->SetLocalScale(engine::Vector3(0, 0, 1));
    overlay->_handGraphics.push_back(
        AddImage(ripple->GetGameObject(), engine::Color(1, 1, 1, 0.0f), Ring(0.2f)));
    engine::RectTransform* graphic = Node(hand->GetGameObject(), "Graphic", {0.5f, 0.5f}, {0, 0}, {1, 1});
    // Two layers rather than a rim under each piece: the outlines all come before any white, so
    // where fingers and palm overlap the white joins up and only the outer rim is left.
    engine::GameObject* outline =
        Node(graphic->GetGameObject(), "Outline", {0.5f, 0.5f}, {0, 0}, {1, 1})->GetGameObject();
    engine::GameObject* fill =
        Node(graphic->GetGameObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {1, 1})->GetGameObject();
    // Drawn around the fingertip at (0, 0), pointing up.
    constexpr float k = 1.35f;
    // k scales places and sizes together, which keeps the pieces meeting: the thumb is 78.3 by
    // 159.3 at (-59.4, -202.5).
    HandPiece(outline, fill, "Thumb", {-44 * k, -150 * k}, {58 * k, 118 * k}, 42);
    HandPiece(outline, fill, "Palm", {38 * k, -178 * k}, {150 * k, 170 * k}, 0);
    HandPiece(outline, fill, "Ring", {92 * k, -108 * k}, {50 * k, 96 * k}, 0);
    HandPiece(outline, fill, "Middle", {52 * k, -96 * k}, {52 * k, 108 * k}, 0);
    // Last, so it lies over the other fills. Its centre is 83.7 below the origin and it is 210.6
    // tall, so it reaches 21.6 above the origin and the pointing spot lies just inside the tip.
    HandPiece(outline, fill, "Finger", {0, -62 * k}, {62 * k, 156 * k}, 0);
    // Must run after the pieces exist, since it collects what the layers hold: five outlines and
    // five fills join the ripple, 11 graphics in all.
    for (engine::GameObject* layer : {outline, fill})
        for (int i = 0; i < layer->ChildCount(); ++i)
            overlay->_handGraphics.push_back(layer->GetChild(i)->GetComponent<engine::ui::Image>());
    hand->GetGameObject()->SetActive(false);
}

void BuildDescriptionOverlay(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenObject(canvas, "MiniGameDescriptionOverlay");
    auto* animator = AddAnimator(go, "description", false);
    auto* overlay = go->AddComponent<UI::Overlays::MiniGameDescriptionOverlayUI>();
    overlay->_type = UI::Overlays::Enums::OverlayTypes::MiniGameDescriptionOverlayUI;
    overlay->_animator = animator;
    engine::RectTransform* band = Node(go, "Band", {0.5f, 0.8f}, {0, 0}, {920, 170});
    auto* image =
        AddImage(band->GetGameObject(), engine::Color(0.05f, 0.06f, 0.11f, 0.0f), RoundedBox(920, 170, 48));
    engine::RectTransform* text = FillNode(band->GetGameObject(), "Text");
    // Margins of 40 at the sides and 10 above and below leave the text 840 by 150 of the 920 by
    // 170 band.
    text->SetOffsetMin({40, 10});
    text->SetOffsetMax({-40, -10});
    overlay->_descriptionText = AddText(text->GetGameObject(), "", 50, engine::Color(1, 1, 1, 0), true);
    // Band and text both start at alpha 0, so a fade has to raise both; a graphic added to the
    // band needs an entry here too.
    overlay->_maskableGraphics = {image, overlay->_descriptionText};
}

} // namespace heist::content::screens
