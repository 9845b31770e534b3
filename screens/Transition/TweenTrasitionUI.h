#pragma once
// A transition driven by tweens; its four hooks do nothing.
#include "screens/Transition/TransitionUI.h"

namespace UI::Transition {

class TweenTrasitionUI : public TransitionUI {
protected:
    void OnBeforeOpen(const std::any&) override {}
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override {}
    void OnAfterClose() override {}
};

} // namespace UI::Transition
