// The level-complete popup: the reward bar template and the item offer.
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenContent.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Popups/ItemAcquiredPopupUI.h"
#include "screens/Popups/LevelCompletePopupUI.h"

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// The colour starts with zero alpha, so the shade is invisible until something fades it in.
engine::GameObject* Shade(engine::GameObject* parent) {
    engine::GameObject* shade = FillNode(parent, "Shade")->GetGameObject();
    AddImage(shade, engine::Color(0.03f, 0.04f, 0.09f, 0.0f));
    return shade;
}

// A gift box: a box, its lid and a ribbon.
void Gift(engine::GameObject* parent, const char* name, Vector2 position, float size) {
    // The position is the gift's centre, measured from the middle of the parent's top edge. All
    // parts are fractions of size, so one number scales the whole picture.
    engine::RectTransform* gift = Node(parent, name, {0.5f, 1}, position, {size, size});
    engine::GameObject* g = gift->GetGameObject();
    AddImage(Node(g, "Glow", {0.5f, 0.5f}, {0, 0}, {size * 1.3f, size * 1.3f})->GetGameObject(),
             engine::Color(1.0f, 0.77f, 0.18f, 0.22f), Disc());
    AddImage(Node(g, "Box", {0.5f, 0.5f}, {0, -size * 0.12f}, {size * 0.74f, size * 0.56f})->GetGameObject(),
             p::Red, RoundedBox(size * 0.74f, size * 0.56f, size * 0.06f));
    // The lid reaches from 0.11 to 0.29 of the size and the box ends at 0.16, so the lid overlaps
    // the box's top edge. Parts added later are drawn over earlier ones, so the order matters.
    AddImage(Node(g, "Lid", {0.5f, 0.5f}, {0, size * 0.2f}, {size * 0.86f, size * 0.18f})->GetGameObject(),
             engine::Color(0.82f, 0.2f, 0.24f, 1), RoundedBox(size * 0.86f, size * 0.18f, size * 0.05f));
    AddImage(Node(g, "Ribbon", {0.5f, 0.5f}, {0, 0}, {size * 0.14f, size * 0.74f})->GetGameObject(), p::Gold,
             RoundedBox(size * 0.14f, size * 0.74f, size * 0.03f));
    AddImage(Node(g, "Bow", {0.5f, 0.5f}, {0, size * 0.34f}, {size * 0.3f, size * 0.18f})->GetGameObject(),
             p::Gold, RoundedBox(size * 0.3f, size * 0.18f, size * 0.09f));
}

// Anchor and pivot are on the bottom edge, so bottom is the gap between the card's lower edge and
// the button's.
engine::ui::Button* TextButton(engine::GameObject* card, const char* name, float bottom, const char* label) {
    engine::RectTransform* other = Node(card, name, {0.5f, 0}, {0, bottom}, {460, 110}, {0.5f, 0});
    auto* button = AddButton(other->GetGameObject(), p::Clear, "", 0, p::InkSoft, 0);
    // The button itself is drawn clear; the words the player reads are this separate child.
    AddText(FillNode(other->GetGameObject(), "Label")->GetGameObject(), label, 50, p::InkSoft, false);
    return button;
}

engine::GameObject* BuildBar() {
    // Created detached because it serves as the content of a template and has no parent of its own
    // yet.
    engine::GameObject* root = engine::GameObject::CreateDetached("LevelCompleteBar");
    root->AddComponent<engine::RectTransform>()->SetFill();
    Shade(root);
    auto* animator = AddAnimator(root, "level_complete", false);
    auto* relay = root->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* bar = root->AddComponent<UI::Popups::LevelCompletePopupVariantUI>();
    bar->_animator = animator;
    bar->_animEventTriggerDetector = relay;

    constexpr Vector2 size{860, 1100};
    engine::GameObject* card = Card(root, size);
    CardText(card, "Title", 70, {800, 110}, "Level complete!", 78, p::Ink, true);
    CardText(card, "Subtitle", 190, {780, 70}, "Your next reward is on its way", 44, p::InkSoft, false);
    Gift(card, "Gift", {0, -430}, 260);

    // The track, its fill and the percentage on it.
    constexpr Vector2 track{700, 84};
    // Centred 660 below the card's top, the track covers 618 to 702. The gift above ends at 560
    // and the double button starts at 1100 - 210 - 156 = 734, so moving one of them uses up these
    // gaps.
    engine::RectTransform* bg = Node(card, "Track", {0.5f, 1}, {0, -660}, track);
    AddImage(bg->GetGameObject(), p::PaperShade, RoundedBox(track.x, track.y, track.y * 0.5f));
    auto* fill = AddImage(FillNode(bg->GetGameObject(), "Fill")->GetGameObject(), p::Green,
                          RoundedBox(track.x, track.y, track.y * 0.5f));
    // A filled image reveals part of the full-size shape instead of stretching it, so the rounded
    // end is not distorted at low progress.
    fill->Type = engine::ui::ImageType::Filled;
    fill->FillMethod = engine::ui::FillMethod::Horizontal;
    fill->FillOrigin = 0;
    // Matches the "0%" the label starts with; the two are separate and must be updated together.
    fill->SetFillAmount(0);
    bar->_fillImage = fill;
    // Added to the track after the fill, so the number stays readable on top of it.
    bar->_percentageText =
        AddText(FillNode(bg->GetGameObject(), "Percentage")->GetGameObject(), "0%", 50, p::Ink, true);

    engine::RectTransform* x2 = Node(card, "DoubleButton", {0.5f, 0}, {0, 210}, {640, 156}, {0.5f, 0});
    bar->_doubleRewardButton =
        AddButton(x2->GetGameObject(), p::Blue, "\u25B6  x2 progress", 62, p::White, 78);
    bar->_noThanksButton = TextButton(card, "NoThanksButton", 80, "No thanks");
    return root;
}

// Unlike the bar, this offer is built straight into the popup and stays there inactive; the host
// keeps a reference to it in order to show it.
void BuildItemAcquired(engine::GameObject* popup, UI::Popups::LevelCompletePopupUI& host) {
    engine::GameObject* root = FillNode(popup, "ItemAcquiredPopup")->GetGameObject();
    Shade(root);
    auto* animator = AddAnimator(root, "item_acquired", false);
    auto* relay = root->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* item = root->AddComponent<ItemAcquiredPopupUI>();
    item->_animator = animator;
    item->_animEventTriggerDetector = relay;

    constexpr Vector2 size{860, 1100};
    engine::GameObject* card = Card(root, size);
    CardText(card, "Title", 70, {800, 110}, "Reward unlocked!", 78, p::Ink, true);
    engine::RectTransform* itemNode = Node(card, "Item", {0.5f, 1}, {0, -380}, {340, 340});
    engine::GameObject* rays =
        Node(itemNode->GetGameObject(), "Rays", {0.5f, 0.5f}, {0, 0}, {340, 340})->GetGameObject();
    // Four bars cross in the centre at 0, 45, 90 and 135 degrees. Each sticks out on both sides,
    // so they read as eight rays.
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* ray = Node(rays, "Ray", {0.5f, 0.5f}, {0, 0}, {40, 340});
        ray->SetLocalEulerAngles(engine::Vector3(0, 0, float(i) * 45.0f));
        AddImage(ray->GetGameObject(), engine::Color(1.0f, 0.77f, 0.18f, 0.35f), RoundedBox(40, 340, 20));
    }
    // Gift measures from the top edge, so -170, half the node's 340, centres the box on the rays.
    Gift(itemNode->GetGameObject(), "Gift", {0, -170}, 260);
    CardText(card, "Body", 600, {760, 120}, "Watch a short video\nand take it with you", 46, p::InkSoft,
             false);
    engine::RectTransform* get = Node(card, "GetButton", {0.5f, 0}, {0, 210}, {640, 156}, {0.5f, 0});
    item->_getRewardButton = AddButton(get->GetGameObject(), p::Green, "\u25B6  Get it", 62, p::White, 78);
    item->_noThanksButton = TextButton(card, "NoThanksButton", 80, "No thanks");
    // Switched off last, once the card and the buttons are in place and wired.
    root->SetActive(false);
    host._itemAcquiredPopupUI = item;
}

} // namespace

engine::Template LevelCompleteBarContent() {
    // The template is given a function that builds the bar, not a finished object.
    return engine::Template(LevelCompleteBarTemplateName, [] { return BuildBar(); });
}

void BuildLevelCompletePopup(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenObject(canvas, "LevelCompletePopup");
    auto* popup = go->AddComponent<UI::Popups::LevelCompletePopupUI>();
    popup->_type = UI::Popups::Enums::PopupTypes::LevelCompletePopup;
    // The popup gets the bar as a template, so the bar is not among the children built here.
    popup->_defaultPrefab = LevelCompleteBarContent();
    // A clear image over the whole popup. It is added before the item offer, so it lies beneath
    // the offer's buttons and does not cover them.
    popup->_backGroundInputBlocker =
        AddImage(FillNode(go, "Blocker")->GetGameObject(), p::Clear, nullptr, true);
    BuildItemAcquired(go, *popup);
}

} // namespace heist::content::screens
