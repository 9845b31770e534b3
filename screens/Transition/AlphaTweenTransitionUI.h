#pragma once
// A dimming image: opening fades it in to 230/255 over 0.3 s of unscaled time
// (ImageShown when done) and it stays dimmed until CloseYourself fades it out
// and closes the transition.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Transition/TweenTrasitionUI.h"

namespace UI::Transition {

class AlphaTweenTransitionUI : public TweenTrasitionUI {
public:
    static constexpr float ShownAlpha = 230.0f / 255.0f;
    static constexpr float FadeSeconds = 0.3f;

    engine::Event<> ImageShown;

    void CloseYourself();

    // Scene data.
    engine::Ref<engine::ui::Image> _image;

protected:
    void OnAfterOpen(const std::any& parameters) override;

private:
    engine::TweenHandle Fade(float from, float to);
    Utilities::TweenWrapper _alphaTween;
};

} // namespace UI::Transition
