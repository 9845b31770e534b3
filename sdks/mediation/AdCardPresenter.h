#pragma once
// The window's presenter: full-screen ads as AdCard and banners as a strip
// at their position (the bottom, for the game), drawn over the game's UI.
// Interactive: the person at the window decides how a show ends.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdks/mediation/AdCard.h"
#include "sdks/mediation/AdPresenter.h"

#include <map>
#include <string>

namespace heist::sdk::mediation {

class AdCardPresenter : public IAdPresenter {
public:
    static constexpr int BannerSortingOrder = AdCard::SortingOrder - 1000;

    ~AdCardPresenter() override;

    bool IsInteractive() const override { return true; }
    void OpenFullScreen(const FullScreenAd& ad, std::function<void(ViewerAction)> onViewerAction) override;
    void CloseFullScreen() override;
    void ShowBanner(const BannerView& banner) override;
    void HideBanner(const std::string& adUnitId) override;
    void RemoveBanner(const std::string& adUnitId) override;

    // What is on screen now; null when nothing.
    AdCard* Card() const { return _card.Get(); }
    engine::GameObject* Banner(const std::string& adUnitId) const;

private:
    engine::Ref<AdCard> _card;
    std::map<std::string, engine::Ref<engine::GameObject>> _banners;
};

} // namespace heist::sdk::mediation
