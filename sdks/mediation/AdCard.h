#pragma once
// The window's full-screen "ad": a dark card over everything with the
// format, the serving network, a countdown on unscaled time (the game may be
// paused under it) and a close button. Closing before the countdown ends is
// closing early; a rewarded card that runs out has been watched to the end
// and closes itself a moment later, an interstitial at once. The viewer's
// action is reported once. The card lives on its own root, which survives
// scene loads, until the network takes it down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdks/mediation/AdPresenter.h"

#include <functional>

namespace heist::sdk::mediation {

class AdCard : public engine::Component {
public:
    static constexpr float RewardedLingerSeconds = 0.75f;
    // Over the game's screens and the banner strip.
    static constexpr int SortingOrder = 30000;

    static AdCard* Create(const FullScreenAd& ad, std::function<void(ViewerAction)> onViewerAction);

    float Remaining() const { return _remaining; }
    bool HasReported() const { return _reported; }
    const FullScreenAd& Ad() const { return _ad; }
    engine::ui::Button* CloseButton() const { return _close.Get(); }
    engine::ui::Text* CountdownLabel() const { return _countdown.Get(); }
    // What the close button does.
    void Close();

    void Update() override;

private:
    void Report(ViewerAction action);
    void Refresh();

    FullScreenAd _ad;
    std::function<void(ViewerAction)> _onViewerAction;
    float _remaining = 0;
    float _linger = 0;
    bool _reported = false;
    engine::Ref<engine::ui::Button> _close;
    engine::Ref<engine::ui::Text> _countdown;
    engine::Ref<engine::ui::Image> _progress;
};

} // namespace heist::sdk::mediation
