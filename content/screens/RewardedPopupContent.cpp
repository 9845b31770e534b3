// The two rewarded-item popups: the plain item offer and the gift box. Their
// animations run on real time: the game stands still under them.
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Popups/MysteryRewardedPopup.h"
#include "screens/Popups/RegularRewardedPopup.h"

namespace heist::content::screens {

namespace {

using engine::Vector2;
namespace p = palette;

// The words that differ between the two offers; button colours are left out since both use the
// same ones. It is filled by position, so keep the field order in step with the callers.
struct OfferLook {
    const char* Name;
    const char* Title;
    const char* Body;
    const char* Rewarded;
};

// Popup and gift must agree: gift picks the _popupType and the picture, whatever the class is.
// BuildRewardedPopup is the place that pairs them.
template <class Popup> Popup* BuildOffer(engine::GameObject* canvas, const OfferLook& look, bool gift) {
    engine::GameObject* root = FillNode(canvas, look.Name)->GetGameObject();
    // Added before the card, so it lies behind it. It is unseen at alpha 0, yet takes touches as
    // soon as the popup is active.
    AddImage(FillNode(root, "Shade")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.0f), nullptr,
             true);
    auto* popup = root->AddComponent<Popup>();
    popup->_popupType = gift ? UI::Popups::RewardedPopupBase::RewardedPopupType::Mystery
                             : UI::Popups::RewardedPopupBase::RewardedPopupType::Sashimi;
    popup->_animator = AddAnimator(root, "rewarded_popup", true);
    popup->_animEventTrigger = root->AddComponent<Utilities::AnimEventTriggerDetector>();

    constexpr Vector2 size{860, 1080};
    engine::GameObject* card = Card(root, size);
    card->GetTransform()->SetLocalScale(engine::Vector3(0, 0, 1));
    CardText(card, "Title", 80, {800, 110}, look.Title, 78, p::Ink, true);
    // The picture spans 210 to 530 from the card's top, between the title's end at 190 and the
    // body's start at 570.
    engine::RectTransform* item = Node(card, "Item", {0.5f, 1}, {0, -370}, {320, 320});
    engine::GameObject* i = item->GetGameObject();
    AddImage(Node(i, "Glow", {0.5f, 0.5f}, {0, 0}, {320, 320})->GetGameObject(),
             engine::Color(1.0f, 0.77f, 0.18f, 0.3f), Disc());
    if (gift) {
        AddImage(Node(i, "Box", {0.5f, 0.5f}, {0, -40}, {230, 180})->GetGameObject(), p::Blue,
                 RoundedBox(230, 180, 20));
        // The box's top is at 50 and the lid's bottom at 40, so the two overlap by 10 and no gap
        // shows.
        AddImage(Node(i, "Lid", {0.5f, 0.5f}, {0, 70}, {270, 60})->GetGameObject(),
                 engine::Color(0.2f, 0.38f, 0.85f, 1), RoundedBox(270, 60, 16));
        // The ribbon runs from -120 to 120, so it crosses the lid, whose top is at 100, and stands
        // out 20 above it.
        AddImage(Node(i, "Ribbon", {0.5f, 0.5f}, {0, 0}, {44, 240})->GetGameObject(), p::Gold,
                 RoundedBox(44, 240, 10));
        // Centred on the box rather than on the whole item, and added last so that the ribbon does
        // not cover it.
        AddText(Node(i, "Mark", {0.5f, 0.5f}, {0, -40}, {200, 160})->GetGameObject(), "?", 110, p::White,
                true);
    } else {
        // The red is in the star's texture, and the white tint leaves it as it is. The inner
        // corners lie at 0.45 of the outer radius, 27 of 60 texels.
        AddImage(Node(i, "Picture", {0.5f, 0.5f}, {0, 0}, {280, 280})->GetGameObject(), p::White,
                 StarSprite(5, 0.45f, p::Red));
    }
    CardText(card, "Body", 570, {760, 120}, look.Body, 46, p::InkSoft, false);
    engine::RectTransform* rewarded =
        Node(card, "RewardedButton", {0.5f, 0}, {0, 200}, {640, 156}, {0.5f, 0});
    popup->_rewardedButton = AddButton(rewarded->GetGameObject(), p::Green, look.Rewarded, 62, p::White, 78);
    engine::RectTransform* other = Node(card, "NoThanksButton", {0.5f, 0}, {0, 70}, {460, 110}, {0.5f, 0});
    popup->_noThanksButton = AddButton(other->GetGameObject(), p::Clear, "", 0, p::InkSoft, 0);
    AddText(FillNode(other->GetGameObject(), "Label")->GetGameObject(), "No thanks", 50, p::InkSoft, false);
    // Switched off only once everything is wired, so the caller gets a complete popup that needs
    // nothing more than its object made active.
    root->SetActive(false);
    return popup;
}

} // namespace

UI::Popups::RewardedPopupBase* BuildRewardedPopup(engine::GameObject* canvas, bool mystery) {
    if (mystery)
        return BuildOffer<UI::Popups::MysteryRewardedPopup>(canvas,
                                                            {"MysteryRewardedPopup", "Mystery gift!",
                                                             "Watch a short video\nand see what is inside",
                                                             "\u25B6  Open it"},
                                                            true);
    return BuildOffer<UI::Popups::RegularRewardedPopup>(canvas,
                                                        {"RegularRewardedPopup", "A new tool!",
                                                         "Watch a short video\nand use it in this game",
                                                         "\u25B6  Get it"},
                                                        false);
}

} // namespace heist::content::screens
