/*
 * Fades one image's alpha up after opening and down on CloseYourself, with both fades sharing one
 * tween slot. Each fade cancels the previous one, so they do not write the alpha against each
 * other. The callbacks hold Refs instead of raw pointers, so an object gone before the fade ends
 * is skipped.
 */
#include "screens/Transition/AlphaTweenTransitionUI.h"

#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"

namespace UI::Transition {

// Writes only the alpha, so the image keeps its colour.
engine::TweenHandle AlphaTweenTransitionUI::Fade(float from, float to) {
    engine::Ref<engine::ui::Image> image = _image;
    return engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), from, to, FadeSeconds,
                                [image](float alpha) {
                                    if (auto* i = image.Get()) i->Color.a = alpha;
                                })
        .SetIgnoreTimeScale(true);
}

void AlphaTweenTransitionUI::OnAfterOpen(const std::any&) {
    _alphaTween.Cancel(false);
    engine::Ref<AlphaTweenTransitionUI> self(this);
    _alphaTween = Utilities::LTweenExtension::GetWrapped(Fade(0.0f, ShownAlpha).AddOnComplete([self] {
        if (auto* t = self.Get()) t->ImageShown.Raise();
    }),
                                                         GetGameObject());
}

void AlphaTweenTransitionUI::CloseYourself() {
    _alphaTween.Cancel(false);
    engine::Ref<AlphaTweenTransitionUI> self(this);
    _alphaTween = Utilities::LTweenExtension::GetWrapped(Fade(ShownAlpha, 0.0f).AddOnComplete([self] {
        if (auto* t = self.Get()) t->Close();
    }),
                                                         GetGameObject());
}

} // namespace UI::Transition
