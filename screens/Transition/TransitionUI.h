#pragma once
// A full-screen effect played over everything for a moment. It opens when
// the screen manager asks and closes itself when it has played; nobody
// closes it from outside. This kind only names the type: its own hooks
// refuse to run (logged), so scenes hold its derived kinds.
#include "screens/BaseUI.h"
#include "screens/Transition/TransitionParticleTypes.h"

namespace UI::Transition {

class TransitionUI : public BaseUI {
public:
    Enums::TransitionParticleTypes TransitionType() const { return _type; }

    // Scene data.
    Enums::TransitionParticleTypes _type = Enums::TransitionParticleTypes::HeavenParticles;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override;
    void OnAfterClose() override;
};

} // namespace UI::Transition
