/*
 * Fallback versions of the four opening and closing hooks: each logs an error with the object's
 * name and the hook's, then returns. A subclass avoids these errors by overriding all four, with
 * empty bodies where it has nothing to do.
 */
#include "screens/Transition/TransitionUI.h"

#include "engine/log/Log.h"

namespace UI::Transition {

namespace {
void NotImplemented(const TransitionUI& t, const char* hook) {
    engine::Log::Error(
        engine::LogContext{t.DebugName()},
        "TransitionUI::{0} is not implemented: place a particle, animation or tween transition", hook);
}
} // namespace

void TransitionUI::OnBeforeOpen(const std::any&) {
    NotImplemented(*this, "OnBeforeOpen");
}
void TransitionUI::OnAfterOpen(const std::any&) {
    NotImplemented(*this, "OnAfterOpen");
}
void TransitionUI::OnBeforeClose() {
    NotImplemented(*this, "OnBeforeClose");
}
void TransitionUI::OnAfterClose() {
    NotImplemented(*this, "OnAfterClose");
}

} // namespace UI::Transition
