// The level-end popup and the two fail popups with their content templates.
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenContent.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "screens/Popups/RewardedOptionSkipUI.h"

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// What differs between the two fail contents; layout and wiring are shared. The callers fill it by
// position, so a new or moved field must be matched in both brace lists.
struct FailLook {
    const char* Name;
    const char* Title;
    const char* Icon;
    engine::Color IconColor;
    const char* Body;
    const char* Rewarded;
    engine::Color RewardedColor;
    const char* Other;
};

// Builds one fail content as a detached tree and returns its root. Content can be a component that
// has _animator, _animEventTriggerDetector, _retryButton and _noThanksButton. The node names are
// the same for both looks, so in the skip content RetryButton reads "Skip level" and
// NoThanksButton reads "Try again".
template <class Content> engine::GameObject* BuildFailContent(const FailLook& look) {
    engine::GameObject* root = engine::GameObject::CreateDetached(look.Name);
    root->AddComponent<engine::RectTransform>()->SetFill();
    // The animator first: the content's creation fires its opening trigger.
    auto* animator = AddAnimator(root, "fail_popup", false);
    auto* relay = root->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* content = root->AddComponent<Content>();
    content->_animator = animator;
    content->_animEventTriggerDetector = relay;

    constexpr Vector2 size{860, 1080};
    engine::GameObject* card = Card(root, size);
    // The card and all it holds start at no size; the opening has to scale it up.
    card->GetTransform()->SetLocalScale(engine::Vector3(0, 0, 1));
    CardText(card, "Title", 84, {800, 110}, look.Title, 82, p::Ink, true);

    engine::RectTransform* icon = Node(card, "Icon", {0.5f, 1}, {0, -330}, {250, 250});
    AddImage(icon->GetGameObject(), look.IconColor, Disc());
    // The halo takes the icon's own colour at a quarter opacity, so a new IconColor carries over
    // to it.
    AddImage(Node(icon->GetGameObject(), "Halo", {0.5f, 0.5f}, {0, 0}, {300, 300})->GetGameObject(),
             engine::Color(look.IconColor.r, look.IconColor.g, look.IconColor.b, 0.25f), Ring(0.12f));
    engine::RectTransform* glyph = Node(icon->GetGameObject(), "Glyph", {0.5f, 0.5f}, {10, 4}, {250, 250});
    AddText(glyph->GetGameObject(), look.Icon, 132, p::White, true);

    CardText(card, "Body", 500, {760, 150}, look.Body, 50, p::InkSoft, false);

    // The countdown: a bar that runs out.
    engine::RectTransform* track = Node(card, "Countdown", {0.5f, 1}, {0, -684}, {560, 20});
    AddImage(track->GetGameObject(), p::PaperShade, RoundedBox(560, 20, 10));
    // Anchor and pivot are on the left edge, so a smaller width or x scale takes the bar away from
    // the right while its left end stays put.
    engine::RectTransform* fill =
        Node(track->GetGameObject(), "Fill", {0, 0.5f}, {0, 0}, {560, 20}, {0, 0.5f});
    AddImage(fill->GetGameObject(), p::Gold, RoundedBox(560, 20, 10));

    // Both buttons are placed from the card's bottom: the lower one covers 70 to 180 and this one
    // 200 to 356, under the countdown track, whose lower edge is at 386.
    engine::RectTransform* rewarded = Node(card, "RetryButton", {0.5f, 0}, {0, 200}, {640, 156}, {0.5f, 0});
    content->_retryButton =
        AddButton(rewarded->GetGameObject(), look.RewardedColor, look.Rewarded, 62, p::White, 78);
    engine::RectTransform* other = Node(card, "NoThanksButton", {0.5f, 0}, {0, 70}, {460, 110}, {0.5f, 0});
    content->_noThanksButton = AddButton(other->GetGameObject(), p::Clear, "", 0, p::InkSoft, 0);
    AddText(FillNode(other->GetGameObject(), "Label")->GetGameObject(), look.Other, 50, p::InkSoft, false);
    return root;
}

// The host itself holds only the blocker and the popup component. The content comes as a template,
// taken by value and moved into the popup, so its tree is not part of the host built here.
engine::GameObject* FailPopupHost(engine::GameObject* canvas, const char* name,
                                  UI::Popups::Enums::PopupTypes type, engine::Template content) {
    engine::GameObject* go = ScreenObject(canvas, name);
    auto* popup = go->AddComponent<UI::Popups::RewardedOptionPopupUI>();
    popup->_type = type;
    popup->_defaultPrefab = std::move(content);
    // The fail popups are answered: nothing behind them takes a touch meanwhile.
    popup->_backGroundInputBlocker = AddImage(FillNode(go, "Blocker")->GetGameObject(),
                                              engine::Color(0.03f, 0.04f, 0.09f, 0.66f), nullptr, true);
    return go;
}

} // namespace

// Used by the rewarded popups too. A text ends at top + size.y below the card's top edge: the fail
// title at 84 + 110 = 194, which leaves room for the icon's disc from 205 to 455 and the body from
// 500.
engine::ui::Text* CardText(engine::GameObject* card, const char* name, float top, Vector2 size,
                           const std::string& text, int fontSize, const engine::Color& color, bool bold) {
    engine::RectTransform* rt = Node(card, name, {0.5f, 1}, {0, -top}, size, {0.5f, 1});
    return AddText(rt->GetGameObject(), text, fontSize, color, bold);
}

// Returns the card with its two backing images already in it, so what the caller adds is drawn
// over them. The lift has a fixed size, so resizing the card later would not resize its shadow.
engine::GameObject* Card(engine::GameObject* parent, Vector2 size, Vector2 anchor) {
    engine::RectTransform* card = Node(parent, "Card", anchor, {0, 0}, size);
    // A darker copy below the card gives it some lift.
    engine::RectTransform* lift = Node(card->GetGameObject(), "Lift", {0.5f, 0.5f}, {0, -14}, size);
    AddImage(lift->GetGameObject(), engine::Color(0.02f, 0.03f, 0.07f, 0.45f),
             RoundedBox(size.x, size.y, 64));
    AddImage(FillNode(card->GetGameObject(), "Face")->GetGameObject(), p::Paper,
             RoundedBox(size.x, size.y, 64));
    return card->GetGameObject();
}

// The lambda is the recipe for the content: it captures nothing and builds a fresh tree on each
// call.
engine::Template SecondChancePopupContent() {
    return engine::Template(SecondChanceTemplateName, [] {
        return BuildFailContent<UI::Popups::RewardedOptionPopupVariantUI>(
            {"SecondChancePopupContent", "Second chance!", "\u25B6", p::Blue,
             "Watch a short video\nand play this level again", "\u25B6  Retry", p::Green, "No thanks"});
    });
}

engine::Template SkipPopupContent() {
    return engine::Template(SkipTemplateName, [] {
        return BuildFailContent<UI::Popups::RewardedOptionSkipUI>(
            {"SkipPopupContent", "Stuck here?", "\u00BB", p::GoldDeep,
             "Watch a short video\nand skip this level", "\u25B6  Skip level", p::GoldDeep, "Try again"});
    });
}

void BuildLevelEndPopup(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenObject(canvas, "LevelEndPopup");
    auto* animator = AddAnimator(go, "level_end", false);
    auto* relay = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* popup = go->AddComponent<UI::Popups::LevelEndPopupUI>();
    popup->_type = UI::Popups::Enums::PopupTypes::LevelEndPopup;
    popup->_levelEndAnimator = animator;
    popup->_eventTriggerDetector = relay;
    // A shade only: the next level is already playable while this popup
    // closes, so it must not swallow that level's first touch.
    auto* shade = AddImage(FillNode(go, "Shade")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.0f));
    popup->_backGroundInputBlocker = shade;

    constexpr Vector2 size{820, 660};
    engine::GameObject* card = Card(go, size, {0.5f, 0.53f});
    // Centred 10 above the card's top edge, the 250 badge stands out 135 above it and reaches 115
    // down, clear of the level text that starts at 160.
    engine::RectTransform* badge = Node(card, "Badge", {0.5f, 1}, {0, 10}, {250, 250});
    AddImage(badge->GetGameObject(), p::Gold, Disc());
    AddImage(Node(badge->GetGameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, {250, 250})->GetGameObject(),
             p::GoldDeep, Ring(0.1f));
    AddText(Node(badge->GetGameObject(), "Star", {0.5f, 0.5f}, {0, 6}, {250, 250})->GetGameObject(), "\u2605",
            150, p::White, true);
    // The popup gets the badge's parent object, so one switch shows or hides disc, rim and star
    // together.
    popup->_wonBadge = badge->GetGameObject();
    // A failed level gets a red cross in the same place, never the star.
    engine::RectTransform* failed = Node(card, "FailedBadge", {0.5f, 1}, {0, 10}, {250, 250});
    AddImage(failed->GetGameObject(), p::Red, Disc());
    AddImage(Node(failed->GetGameObject(), "Rim", {0.5f, 0.5f}, {0, 0}, {250, 250})->GetGameObject(),
             engine::Color(0.72f, 0.16f, 0.2f, 1.0f), Ring(0.1f));
    AddText(Node(failed->GetGameObject(), "Cross", {0.5f, 0.5f}, {0, 4}, {250, 250})->GetGameObject(),
            "\u2715", 130, p::White, true);
    // A win is the state as built: star on, cross off. Showing a failure means switching both, as
    // they share one place.
    failed->GetGameObject()->SetActive(false);
    popup->_failedBadge = failed->GetGameObject();
    popup->_levelText = CardText(card, "LevelText", 160, {760, 130}, "Level 1", 100, p::Ink, true);
    popup->_resultText =
        CardText(card, "ResultText", 300, {760, 80}, "Level complete!", 54, p::InkSoft, false);
    // Goes on at once when tapped; otherwise the popup goes on by itself.
    engine::RectTransform* next = Node(card, "NextButton", {0.5f, 0}, {0, 70}, {560, 140}, {0.5f, 0});
    engine::ui::Button* button =
        AddButton(next->GetGameObject(), p::Green, "Next level  \u203A", 58, p::White, 70);
    // The listener holds a Ref and checks it on each click, since a raw pointer would dangle if
    // the popup were destroyed first.
    engine::Ref<UI::Popups::LevelEndPopupUI> self(popup);
    button->OnClick.AddListener([self] {
        if (auto* p = self.Get()) p->OnNextLevelClicked();
    });
}

// The hosts are alike but for name, type and content: the heaven one offers a retry, the hell one
// a skip.
void BuildFailPopups(engine::GameObject* canvas) {
    FailPopupHost(canvas, "HeavenRewardedOptionPopup",
                  UI::Popups::Enums::PopupTypes::HeavenRewardedOptionPopup, SecondChancePopupContent());
    FailPopupHost(canvas, "HellRewardedOptionPopup", UI::Popups::Enums::PopupTypes::HellRewardedOptionPopup,
                  SkipPopupContent());
}

} // namespace heist::content::screens
