#pragma once
// A burst of particles: it plays for MaxParticleLifeTime seconds of unscaled
// time (so it runs while the game is stopped) and then closes itself.
#include "game/Utilities/TweenWrapper.h"
#include "screens/Transition/TransitionUI.h"

namespace UI::Transition {

class TransitionParticleUI : public TransitionUI {
public:
    // How long one showing plays, in seconds.
    virtual float MaxParticleLifeTime() const = 0;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override {}
    void OnAfterClose() override {}

    Utilities::TweenWrapper _tweenWrapper;
};

} // namespace UI::Transition
