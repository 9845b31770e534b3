/*
 * Drives the tutorial hand by turning a movement into two overlay points and playing them as a
 * chain of tweens. DoHandMovement either runs a single Move or enters StartLeg, which chains
 * Pause, Move, Pause and then itself with the next leg number. The tween in flight sits in
 * _tweenWrapper, and _movement numbers the current movement; completion callbacks compare their
 * captured number with it, so an outdated chain goes no further. The chest-room events switch only
 * the hand's graphics, while DoHandMovement and HideHand switch the hand object itself.
 */
#include "screens/Overlays/TutorialHandOverlayUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Utilities/LTweenExtension.h"

namespace UI::Overlays {

using Action = TutorialHandOverlayUI::HandMovementData::HandActionTypes;
using Loop = TutorialHandOverlayUI::HandMovementData::LoopTypes;

std::string_view TutorialHandOverlayUI::TriggerName(Action action) {
    switch (action) {
    case Action::Free:
        return "Free";
    case Action::Drag:
        return "Drag";
    case Action::Click:
        return "Click";
    }
    // Reached only by a value outside the three cases, which is treated as Free.
    return "Free";
}

std::string TutorialHandOverlayUI::DragEndTrigger() {
    return engine::Text::Format(DragEndTriggerFormat, std::string(TriggerName(Action::Drag)));
}

void TutorialHandOverlayUI::OnInitialize() {
    // For the whole run: the chest room can open over any level.
    Managers::RewardedKeysManager::RewardedGameOpening.Attach(this,
                                                              &TutorialHandOverlayUI::OnChestRoomOpening);
    Managers::RewardedKeysManager::RewardedGameClosed.Attach(this, &TutorialHandOverlayUI::OnChestRoomClosed);
}

void TutorialHandOverlayUI::SetGraphicsEnabled(bool enabled) {
    // The hand object stays active, so this neither cancels a movement nor changes what
    // IsHandShown reports.
    for (auto& g : _handGraphics)
        if (auto* graphic = g.Get()) graphic->SetEnabled(enabled);
}

engine::Vector2 TutorialHandOverlayUI::OverlayPoint(const engine::Camera& camera,
                                                    const engine::Vector3& world) const {
    // Viewport coordinates run from 0 to 1 across the view, so x 0.25 in an overlay 1000 wide
    // gives 250.
    engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    engine::Rect rect;
    if (auto* own = dynamic_cast<engine::RectTransform*>(GetTransform())) rect = own->Rect();
    return engine::Vector2(viewport.x * rect.width, viewport.y * rect.height);
}

bool TutorialHandOverlayUI::IsHandShown() const {
    auto* hand = _handTransform.Get();
    return hand && hand->GetGameObject()->ActiveInHierarchy();
}

void TutorialHandOverlayUI::DoHandMovement(const HandMovementData& data) {
    // Cancelling and renumbering come before the early returns, so the old movement ends even when
    // the hand or the camera is missing.
    _tweenWrapper.Cancel(false);
    uint64_t movement = ++_movement;
    // Move and StartLeg read the time, action and loop type from this copy, so it must be set
    // before either runs.
    _current = data;
    engine::RectTransform* hand = _handTransform.Get();
    engine::Camera* camera = data.RenderingCam.Get();
    if (!hand) return;
    if (!camera) {
        engine::Log::Warning("TutorialHandOverlayUI: the movement's camera is gone; the hand stays hidden");
        return;
    }
    hand->GetGameObject()->SetActive(true);
    if (auto* animator = _handAnimator.Get()) animator->SetTrigger(TriggerName(data.HandActionType));

    // Both points are projected once; if the camera moves during a loop, later legs still use
    // these points.
    engine::Vector2 from = OverlayPoint(*camera, data.StartWorldPos);
    engine::Vector2 to = OverlayPoint(*camera, data.EndWorldPos);
    hand->SetAnchoredPosition(from);

    switch (data.LoopType) {
    case Loop::None:
        // A single move ends with the hand resting at its end point, still active, and has no
        // pauses and no DragEnd trigger.
        Move(from, to, movement, {});
        return;
    case Loop::Normal:
    case Loop::PingPong:
        StartLeg(from, to, 0, movement);
        return;
    }
    engine::Log::Error("TutorialHandOverlayUI: unknown loop type {0}", int(data.LoopType));
}

void TutorialHandOverlayUI::Move(engine::Vector2 from, engine::Vector2 to, uint64_t movement,
                                 std::function<void()> onComplete) {
    engine::Ref<engine::RectTransform> hand = _handTransform;
    engine::Ref<TutorialHandOverlayUI> self(this);
    engine::TweenHandle move =
        engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), from, to, _current.Time,
                             [hand](const engine::Vector2& p) {
                                 if (auto* h = hand.Get()) h->SetAnchoredPosition(p);
                             })
            .SetEase(engine::Ease::Linear);
    if (onComplete)
        move.AddOnComplete([self, movement, onComplete] {
            auto* o = self.Get();
            if (o && o->_movement == movement) onComplete();
        });
    _tweenWrapper = Utilities::LTweenExtension::GetWrapped(move, GetGameObject());
}

void TutorialHandOverlayUI::Pause(float seconds, uint64_t movement, std::function<void()> then) {
    // A zero wait runs the next step within the same call, so without a drag the end of one Move
    // leads straight into the next leg.
    if (seconds <= 0) {
        then();
        return;
    }
    engine::Ref<TutorialHandOverlayUI> self(this);
    engine::TweenHandle pause = engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()),
                                                           seconds, [self, movement, then] {
                                                               auto* o = self.Get();
                                                               if (o && o->_movement == movement) then();
                                                           });
    _tweenWrapper = Utilities::LTweenExtension::GetWrapped(pause, GetGameObject());
}

void TutorialHandOverlayUI::StartLeg(engine::Vector2 from, engine::Vector2 to, int leg, uint64_t movement) {
    bool drag = _current.HandActionType == Action::Drag;
    // PingPong reverses the odd legs: leg 0 goes from -> to, leg 1 to -> from, leg 2 forwards
    // again.
    bool back = _current.LoopType == Loop::PingPong && leg % 2 == 1;
    engine::Vector2 a = back ? to : from;
    engine::Vector2 b = back ? from : to;
    float pause = drag ? DragPauseSeconds : 0.0f;
    engine::Animator* animator = _handAnimator.Get();
    if (drag) {
        if (animator) animator->ResetTrigger(DragEndTrigger());
        // Placed before the pause, because Move writes no position until the wait is over; a
        // Normal loop would otherwise wait at the previous leg's end.
        if (auto* hand = _handTransform.Get()) hand->SetAnchoredPosition(a);
        if (animator) animator->SetTrigger(TriggerName(Action::Drag));
    }
    engine::Ref<TutorialHandOverlayUI> self(this);
    Pause(pause, movement, [self, from, to, a, b, leg, pause, drag, movement] {
        auto* o = self.Get();
        if (!o) return;
        o->Move(a, b, movement, [self, from, to, leg, pause, drag, movement] {
            auto* o2 = self.Get();
            if (!o2) return;
            if (drag)
                if (auto* anim = o2->_handAnimator.Get()) {
                    anim->ResetTrigger(TriggerName(Action::Drag));
                    anim->SetTrigger(DragEndTrigger());
                }
            o2->Pause(pause, movement, [self, from, to, leg, movement] {
                // The unswapped pair is handed on, since the next leg derives its direction from
                // its number; passing a and b would make leg 2 of a PingPong repeat leg 1.
                if (auto* o3 = self.Get()) o3->StartLeg(from, to, leg + 1, movement);
            });
        });
    });
}

void TutorialHandOverlayUI::HideHand() {
    _tweenWrapper.Cancel(false);
    ++_movement;
    if (auto* hand = _handTransform.Get()) hand->GetGameObject()->SetActive(false);
}

// Stops the movement as HideHand does, but leaves the hand object's active state alone.
void TutorialHandOverlayUI::OnBeforeClose() {
    _tweenWrapper.Cancel(false);
    ++_movement;
}

} // namespace UI::Overlays
