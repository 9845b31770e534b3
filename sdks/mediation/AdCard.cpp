/*
 * Builds a full-screen card from a FullScreenAd and runs its countdown until one viewer action is
 * handed to the callback. Create lays out the objects and keeps references to the label, bar and
 * button; Update then counts down and calls Refresh to redraw them. Both the button, through
 * Close, and the countdown, through Update, end in Report, which lets only the first action
 * through. Reporting does not remove the card: that is left to its owner.
 */
#include "sdks/mediation/AdCard.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace heist::sdk::mediation {
namespace {

constexpr engine::Color Backdrop{0.07f, 0.07f, 0.09f, 0.97f};
constexpr engine::Color Panel{0.16f, 0.17f, 0.22f, 1.0f};
constexpr engine::Color Accent{0.98f, 0.76f, 0.18f, 1.0f};
constexpr engine::Color Muted{0.75f, 0.77f, 0.82f, 1.0f};

// A child laid out by anchors (fractions of the parent) and a size in canvas units.
engine::RectTransform* Place(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset = {0, 0}) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Both anchors sit on the same point, so the size delta is the full size rather than an
    // addition to a stretched width.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 size, const std::string& text, int fontSize, engine::Color color) {
    auto* label = Place(name, parent, anchor, size)->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->FontSize = fontSize;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = color;
    // Text must not catch touches, or the "X" label would lie between the finger and the close
    // button beneath it.
    label->RaycastTarget = false;
    return label;
}

} // namespace

AdCard* AdCard::Create(const FullScreenAd& ad, std::function<void(ViewerAction)> onViewerAction) {
    auto* root = engine::GameObject::Create("SimulatedAdCard");
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = SortingOrder;
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {720, 1280};
    scaler->MatchWidthOrHeight = 0.5f;
    canvas->UpdateRootLayout();

    // The backdrop is a raycast target: touches meant for the game stop here.
    auto* backdropRect = engine::GameObject::Create("Backdrop", root)->AddComponent<engine::RectTransform>();
    backdropRect->SetFill();
    backdropRect->GetGameObject()->AddComponent<engine::ui::Image>()->Color = Backdrop;

    bool rewarded = ad.Format == AdFormat::Rewarded;
    auto* panel = Place("Panel", root, {0.5f, 0.5f}, {600, 520});
    panel->GetGameObject()->AddComponent<engine::ui::Image>()->Color = Panel;
    Label("Title", panel->GetGameObject(), {0.5f, 0.82f}, {560, 80},
          rewarded ? "Rewarded video" : "Advertisement", 44, engine::Color::White());
    std::string network = ad.NetworkName.empty() ? std::string("a simulated network") : ad.NetworkName;
    Label("Network", panel->GetGameObject(), {0.5f, 0.66f}, {560, 50}, "Simulated ad from " + network, 26,
          Muted);

    auto* card = root->AddComponent<AdCard>();
    card->_ad = ad;
    card->_onViewerAction = std::move(onViewerAction);
    // A negative duration counts as zero, so such a card starts out finished and reports from
    // Update without a countdown.
    card->_remaining = std::max(0.0f, ad.Seconds);
    card->_countdown = Label("Countdown", panel->GetGameObject(), {0.5f, 0.42f}, {560, 70}, "", 34, Accent);

    auto* track = Place("ProgressTrack", panel->GetGameObject(), {0.5f, 0.22f}, {480, 18});
    track->GetGameObject()->AddComponent<engine::ui::Image>()->Color =
        engine::Color(0.3f, 0.31f, 0.36f, 1.0f);
    auto* bar =
        engine::GameObject::Create("Progress", track->GetGameObject())->AddComponent<engine::RectTransform>();
    bar->SetFill();
    auto* progress = bar->GetGameObject()->AddComponent<engine::ui::Image>();
    progress->Color = Accent;
    progress->Type = engine::ui::ImageType::Filled;
    progress->FillMethod = engine::ui::FillMethod::Horizontal;
    progress->SetFillAmount(0);
    progress->RaycastTarget = false;
    card->_progress = progress;

    // Hung from the top right corner: the centre is 75 units in and half the size is 55, which
    // leaves a 20 unit margin on both sides.
    auto* closeRect = Place("Close", root, {1.0f, 1.0f}, {110, 110}, {-75, -75});
    closeRect->GetGameObject()->AddComponent<engine::ui::Image>()->Color =
        engine::Color(0.3f, 0.31f, 0.36f, 0.9f);
    auto* close = closeRect->GetGameObject()->AddComponent<engine::ui::Button>();
    Label("X", closeRect->GetGameObject(), {0.5f, 0.5f}, {110, 110}, "X", 48, engine::Color::White());
    // The listener holds a Ref instead of the raw pointer, so a click that arrives once the card
    // is gone does nothing.
    engine::Ref<AdCard> self(card);
    close->OnClick.AddListener([self] {
        if (AdCard* c = self.Get()) c->Close();
    });
    card->_close = close;
    // Must follow the assignments of the ad, the remaining time, the label and the bar, since it
    // reads them all; it gives the card its text before the first Update.
    card->Refresh();
    return card;
}

// The remaining time decides, not the format: a rewarded card closed while it lingers on "Reward
// earned!" counts as watched to the end.
void AdCard::Close() {
    Report(_remaining > 0 ? ViewerAction::ClosedEarly : ViewerAction::WatchedToEnd);
}

void AdCard::Update() {
    if (_reported) return;
    if (_remaining > 0) {
        // Clamped at zero so that the text and bar end exactly on their final state. The return
        // below puts off the report to a later Update, which gives "Closing" or "Reward earned!" a
        // frame on screen.
        _remaining = std::max(0.0f, _remaining - engine::Time::UnscaledDeltaTime());
        Refresh();
        return;
    }
    if (_ad.Format != AdFormat::Rewarded) {
        Report(ViewerAction::WatchedToEnd);
        return;
    }
    // Let the viewer see the reward line before the card goes.
    _linger += engine::Time::UnscaledDeltaTime();
    if (_linger >= RewardedLingerSeconds) Report(ViewerAction::WatchedToEnd);
}

// The flag is set before the callback runs, so a second report made from inside it is dropped. The
// callback comes last because it may take the card down, and no member is touched after it.
void AdCard::Report(ViewerAction action) {
    if (_reported) return;
    _reported = true;
    if (auto* b = _close.Get()) b->Interactable = false;
    if (_onViewerAction) _onViewerAction(action);
}

void AdCard::Refresh() {
    bool rewarded = _ad.Format == AdFormat::Rewarded;
    if (auto* label = _countdown.Get()) {
        if (_remaining > 0) {
            // Rounded up, so 4.2 seconds left reads "5 s" and "0 s" does not appear while time
            // remains.
            int seconds = int(std::ceil(_remaining));
            label->SetText((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s");
        } else {
            label->SetText(rewarded ? "Reward earned!" : "Closing");
        }
    }
    // The bar fills as time passes: a 10 second ad with 2.5 seconds left stands at 0.75. Without a
    // positive duration there is nothing to divide by and the bar is full.
    if (auto* bar = _progress.Get())
        bar->SetFillAmount(_ad.Seconds > 0 ? 1.0f - _remaining / _ad.Seconds : 1.0f);
}

} // namespace heist::sdk::mediation
