/*
 * Uses a tween as a plain timer: its update does nothing, and its completion closes the transition
 * if the object still exists.
 */
#include "screens/Transition/TransitionParticleUI.h"

#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"

namespace UI::Transition {

void TransitionParticleUI::OnBeforeOpen(const std::any&) {
    // Drops the timer of an earlier showing, which could otherwise close the new one too soon.
    _tweenWrapper.Cancel(false);
}

void TransitionParticleUI::OnAfterOpen(const std::any&) {
    engine::Ref<TransitionParticleUI> self(this);
    engine::TweenHandle tween = engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), 0.0f, 1.0f,
                                                     MaxParticleLifeTime(), [](float) {})
                                    .SetIgnoreTimeScale(true)
                                    .AddOnComplete([self] {
                                        if (auto* t = self.Get()) t->Close();
                                    });
    _tweenWrapper = Utilities::LTweenExtension::GetWrapped(tween, GetGameObject());
}

} // namespace UI::Transition
