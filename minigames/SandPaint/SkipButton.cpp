/*
 * Parks the button beside its authored place and slides it back on Show. Start records that place
 * once, and Show runs Start itself if it comes first.
 */
#include "minigames/SandPaint/SkipButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace MiniGame::SandPaint::Scripts {

void SkipButton::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void SkipButton::Start() {
    auto* rect = _rectTransform.Get();
    if (!rect || _placed) return;
    // Guards the recorded place: a second run would read the shifted position and move the button
    // another 250 units.
    _placed = true;
    engine::Vector2 at = rect->AnchoredPosition();
    _initialPosition = {at.x, at.y, 0};
    if (!_shown) rect->SetAnchoredPosition({at.x + OffsetRight, at.y});
}

void SkipButton::Show() {
    auto* rect = _rectTransform.Get();
    if (!rect) return;
    // Must come before _shown is set, so that the button is first moved out. With an authored x of
    // -50 it goes to 200, then slides back to -50.
    if (!_placed) Start();
    _shown = true;
    engine::Tween::MoveAnchored(engine::Ref<engine::RectTransform>(rect),
                                {_initialPosition.x, _initialPosition.y}, ShowSeconds)
        .SetEase(engine::Ease::OutBack);
}

void SkipButton::Hide() {
    GetGameObject()->SetActive(false);
}

} // namespace MiniGame::SandPaint::Scripts
