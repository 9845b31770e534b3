/*
 * Presents the slice a wheel stopped on and swaps its amount for an item. OnSelected saves the
 * slice's place, flies it forward, raises SliceGot, and after a pause lets MyReset bring it back
 * before running the caller's action. The stages are chained through tween completions, with
 * _delayTween reused for both waits. Either SetRewObject hides the amount and sets _rew, which
 * changes what SliceGot reports.
 */
#include "screens/MicroGames/WheelOfFortune/Slice.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

using Utilities::LTweenExtension;

void Slice::CancelTweens() {
    _moveTween.Cancel(false);
    _scaleTween.Cancel(false);
    _rotateTween.Cancel(false);
    _delayTween.Cancel(false);
}

// Three stages of 0.5 s each, the flight, the hold and the return, so action runs about 1.5 s
// after the call. The slice must be at rest when this is called; Wheel sees to that by refusing a
// new spin until action has run.
void Slice::OnSelected(Action action) {
    engine::Transform* t = GetTransform();
    engine::GameObject* go = GetGameObject();
    // Saved before any tween moves the slice, since MyReset returns to these values.
    _beforePos = t->Position();
    _beforeRot = t->EulerAngles();
    CancelTweens();
    _rotateTween = LTweenExtension::GetWrapped(
        engine::Tween::Rotate(t, engine::Vector3::Zero(), PresentSeconds).SetIgnoreTimeScale(), go);
    _scaleTween = LTweenExtension::GetWrapped(
        engine::Tween::Scale(t, engine::Vector3::One() * PresentScale, PresentSeconds).SetIgnoreTimeScale(),
        go);
    _moveTween = LTweenExtension::GetWrapped(
        engine::Tween::Move(t, PresentPosition, PresentSeconds)
            .SetIgnoreTimeScale()
            .SetOnComplete([this, action = std::move(action)] {
                Managers::VibrationManager::StopAllHaptics();
                // An item reports -1 whatever _money holds, so listeners can tell it from an
                // amount.
                SliceGot.Raise(_rew ? ItemPrize : _money);
                _delayTween = LTweenExtension::GetWrapped(
                    engine::Tween::DelayedCall(GetGameObject(), PresentSeconds,
                                               [this, action] {
                                                   MyReset();
                                                   // MyReset has only started the return tweens here,
                                                   // so a second wait of the same length lets them
                                                   // finish before action runs.
                                                   _delayTween = LTweenExtension::GetWrapped(
                                                       engine::Tween::DelayedCall(GetGameObject(),
                                                                                  PresentSeconds, action)
                                                           .SetIgnoreTimeScale(),
                                                       GetGameObject());
                                               })
                        .SetIgnoreTimeScale(),
                    GetGameObject());
            }),
        go);
}

// Relies on the place saved by OnSelected; the scale is not saved and goes back to 1.
void Slice::MyReset() {
    engine::Transform* t = GetTransform();
    engine::GameObject* go = GetGameObject();
    _scaleTween = LTweenExtension::GetWrapped(
        engine::Tween::Scale(t, engine::Vector3::One(), PresentSeconds).SetIgnoreTimeScale(), go);
    _rotateTween = LTweenExtension::GetWrapped(
        engine::Tween::Rotate(t, _beforeRot, PresentSeconds).SetIgnoreTimeScale(), go);
    _moveTween = LTweenExtension::GetWrapped(
        engine::Tween::Move(t, _beforePos, PresentSeconds).SetIgnoreTimeScale(), go);
}

void Slice::HideMoney() {
    if (auto* text = _text.Get()) text->GetGameObject()->SetActive(false);
    if (auto* obj = _obj.Get()) obj->SetActive(false);
}

void Slice::SetRewObject(const engine::Template& display) {
    HideMoney();
    // HideMoney has just switched _obj off, so the new object goes beside it under the same
    // parent; as a child of _obj it would stay hidden. Without _obj it goes under the slice
    // itself.
    engine::GameObject* parent =
        _obj.Get() ? _obj->GetTransform()->Parent()->GetGameObject() : GetGameObject();
    if (engine::GameObject* shown = engine::Instantiate(display, parent).Get()) shown->SetActive(true);
    _rew = true;
}

void Slice::SetRewObject(std::shared_ptr<engine::Sprite> picture) {
    HideMoney();
    if (auto* image = _objImage.Get()) {
        // The parent may be the very object HideMoney switched off, and an active image under an
        // inactive parent does not show, so both are switched on.
        if (engine::Transform* holder = image->GetTransform()->Parent())
            holder->GetGameObject()->SetActive(true);
        image->GetGameObject()->SetActive(true);
        image->Sprite = std::move(picture);
    }
    _rew = true;
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
