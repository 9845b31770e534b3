/*
 * Puts ads on screen as engine objects: at most one full-screen card, and one banner root for each
 * ad unit id. Opening or showing first removes what held the same place, so an update is a
 * rebuild. The roots survive scene loads, so this class has to destroy them itself, in the close
 * and remove methods and in the destructor. It holds them through Refs and checks for null before
 * each use.
 */
#include "sdks/mediation/AdCardPresenter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace heist::sdk::mediation {
namespace {

constexpr float ReferenceWidth = 720;
// A 320-point banner spans the screen's width.
constexpr float PointsToUnits = ReferenceWidth / 320.0f;

// Left, centre and right variants give the same result, because the strip spans the full width and
// only the height on screen differs. The pivot shares the anchor's y, so a top strip grows
// downwards and a bottom strip upwards, staying inside the screen.
void Anchor(engine::RectTransform* rt, AdPosition position) {
    float y = 0;
    switch (position) {
    case AdPosition::TopLeft:
    case AdPosition::TopCenter:
    case AdPosition::TopRight:
        y = 1;
        break;
    case AdPosition::Centered:
        y = 0.5f;
        break;
    case AdPosition::BottomLeft:
    case AdPosition::BottomCenter:
    case AdPosition::BottomRight:
        y = 0;
        break;
    }
    rt->SetAnchorMin({0, y});
    rt->SetAnchorMax({1, y});
    rt->SetPivot({0.5f, y});
    rt->SetAnchoredPosition({0, 0});
}

} // namespace

AdCardPresenter::~AdCardPresenter() {
    CloseFullScreen();
    for (auto& [id, banner] : _banners)
        if (auto* go = banner.Get()) engine::Object::Destroy(go);
}

void AdCardPresenter::OpenFullScreen(const FullScreenAd& ad,
                                     std::function<void(ViewerAction)> onViewerAction) {
    // A card replaced this way is destroyed without a report, so its callback is not called.
    CloseFullScreen();
    _card = AdCard::Create(ad, std::move(onViewerAction));
}

void AdCardPresenter::CloseFullScreen() {
    // Destroys the whole object, with the backdrop, panel and button under it, not just the
    // component.
    if (AdCard* card = _card.Get()) engine::Object::Destroy(card->GetGameObject());
    _card.Reset();
}

// Null both for an unknown id and for a banner whose object is already gone. A hidden banner is
// still returned.
engine::GameObject* AdCardPresenter::Banner(const std::string& adUnitId) const {
    auto it = _banners.find(adUnitId);
    return it == _banners.end() ? nullptr : it->second.Get();
}

void AdCardPresenter::ShowBanner(const BannerView& banner) {
    RemoveBanner(banner.AdUnitId);
    auto* root = engine::GameObject::Create("SimulatedBanner " + banner.AdUnitId);
    engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = BannerSortingOrder;
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {ReferenceWidth, 1280};
    // Zero makes the width alone set the scale, so 720 units span the screen in either orientation
    // and the points conversion holds.
    scaler->MatchWidthOrHeight = 0;
    canvas->UpdateRootLayout();

    auto* strip = engine::GameObject::Create("Strip", root)->AddComponent<engine::RectTransform>();
    Anchor(strip, banner.Position);
    // The horizontal anchors already stretch across the parent, so the width delta is zero. A
    // height of 50 points becomes 50 * 2.25 = 112.5 units.
    strip->SetSizeDelta({0, banner.Height * PointsToUnits});
    strip->GetGameObject()->AddComponent<engine::ui::Image>()->Color =
        engine::Color(0.93f, 0.93f, 0.95f, 1.0f);

    auto* labelRect =
        engine::GameObject::Create("Label", strip->GetGameObject())->AddComponent<engine::RectTransform>();
    labelRect->SetFill();
    auto* label = labelRect->GetGameObject()->AddComponent<engine::ui::Text>();
    std::string network = banner.NetworkName.empty() ? std::string("simulated") : banner.NetworkName;
    label->SetText("Ad \xC2\xB7 " + network + " \xC2\xB7 simulated banner");
    label->FontSize = 28;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = engine::Color(0.2f, 0.2f, 0.25f, 1.0f);
    label->RaycastTarget = false;
    _banners[banner.AdUnitId] = root;
}

void AdCardPresenter::HideBanner(const std::string& adUnitId) {
    // The object stays in the map, inactive; the next ShowBanner for this id replaces it with a
    // new, visible one.
    if (auto* go = Banner(adUnitId)) go->SetActive(false);
}

void AdCardPresenter::RemoveBanner(const std::string& adUnitId) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end()) return;
    if (auto* go = it->second.Get()) engine::Object::Destroy(go);
    _banners.erase(it);
}

} // namespace heist::sdk::mediation
