/*
 * Keeps an object moving in legs between random targets. StartFloating picks a target generator,
 * and NextLeg, FloatToRandomPosition and FloatTo turn each target into a tween whose completion
 * starts the next leg. _tweenWrapper holds the current leg, so cancelling it without its
 * completion ends the whole chain. _lastContactEdge carries over between legs and restarts to keep
 * edge targets from repeating.
 */
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DItemOverlayUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"

#include <cmath>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

namespace {
using Handler = Floating3DItemOverlayUIsHandler;
} // namespace

void Floating3DItemOverlayUIElement::OnPointerDown(const engine::PointerEventData&) {
    OnTappedOnTheItem();
}

void Floating3DItemOverlayUIElement::StartFloating() {
    GetGameObject()->SetActive(true);
    // Drops a leg still running from an earlier start; otherwise two chains would move the object
    // at once.
    StopFloating();
    // The generator is chosen per start, so a change of _onlyBounceFromEdges affects the targets
    // from the next StartFloating on.
    if (_onlyBounceFromEdges)
        _getRandomPos = [this] { return GetRandomPointOnEdgesOfRectangle(); };
    else
        _getRandomPos = [this] { return GetRandomPointInRectangle(); };
    NextLeg();
}

// Each leg's completion starts the next one.
void Floating3DItemOverlayUIElement::NextLeg() {
    // A Ref and not a bare this, because the completion may run after the element is gone.
    engine::Ref<Floating3DItemOverlayUIElement> self(this);
    FloatToRandomPosition([self] {
        if (auto* e = self.Get()) e->NextLeg();
    });
}

void Floating3DItemOverlayUIElement::FloatToRandomPosition(std::function<void()> onComplete) {
    // Before the first StartFloating there is no generator; the target is then the present
    // position, a leg of zero distance.
    engine::Vector3 target = _getRandomPos ? _getRandomPos() : GetTransform()->Position();
    engine::Ref<Floating3DItemOverlayUIElement> self(this);
    FloatToPosition(target, _movementCurve, std::nullopt, [self, onComplete] {
        // The next leg is started before the border hook runs. The element is looked up again
        // afterwards, since the callback may have removed it.
        if (onComplete) onComplete();
        if (auto* e = self.Get(); e && e->_onlyBounceFromEdges) e->OnHitToBorder();
    });
}

template <class E>
void Floating3DItemOverlayUIElement::FloatTo(const engine::Vector3& target, const E& ease,
                                             std::optional<float> customSpeed,
                                             std::function<void()> onComplete) {
    float speed = customSpeed.value_or(_speed);
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    // The return skips onComplete, so a chain of legs stops here too.
    if (!(speed > 0.0f)) {
        engine::Log::Error("{0}: a floating item needs a speed above 0, not {1}; it stays where it is",
                           GetGameObject()->Path(), speed);
        return;
    }
    // Dividing by speed keeps the average pace equal for near and far targets: 6 units at speed
    // 1.5 take 4 seconds.
    float distance = engine::Vector3::Distance(GetTransform()->Position(), target);
    engine::TweenHandle leg =
        engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()), target, distance / speed)
            .SetIgnoreTimeScale(true)
            .SetEase(ease);
    if (onComplete) leg = Utilities::LTweenExtension::AddOnComplete(leg, std::move(onComplete));
    // The earlier handle is replaced, not cancelled: a leg's completion starts the next.
    _tweenWrapper = Utilities::LTweenExtension::GetWrapped(leg, GetGameObject());
}

void Floating3DItemOverlayUIElement::FloatToPosition(const engine::Vector3& target, engine::Ease ease,
                                                     std::optional<float> customSpeed,
                                                     std::function<void()> onComplete) {
    FloatTo(target, ease, customSpeed, std::move(onComplete));
}

void Floating3DItemOverlayUIElement::FloatToPosition(const engine::Vector3& target,
                                                     const engine::AnimationCurve& ease,
                                                     std::optional<float> customSpeed,
                                                     std::function<void()> onComplete) {
    FloatTo(target, ease, customSpeed, std::move(onComplete));
}

void Floating3DItemOverlayUIElement::UpdateFloating() {
    if (!_tweenWrapper.HasActiveTween()) return;
    // The restart draws a new target from the present viewport corners, dropping the one chosen
    // earlier.
    StopFloating();
    StartFloating();
}

void Floating3DItemOverlayUIElement::Disable() {
    StopFloating();
    GetGameObject()->SetActive(false);
}

void Floating3DItemOverlayUIElement::StopFloating() {
    _tweenWrapper.Cancel(false);
}

engine::Vector3 Floating3DItemOverlayUIElement::GetRandomPointInRectangle() const {
    engine::Vector3 tl = Handler::ViewportTopLeft();
    engine::Vector3 br = Handler::ViewportBottomRight();
    float x = engine::Random::Range(tl.x, br.x);
    float y = engine::Random::Range(br.y, tl.y);
    return engine::Vector3(x, y, tl.z);
}

// Half the collider's width serves for both axes, which suits a sphere. Without a collider the
// margin is 0 and the centre goes right onto the edge.
float Floating3DItemOverlayUIElement::Margin() const {
    auto* collider = _collider.Get();
    return collider ? collider->GetBounds().Size().x * 0.5f : 0.0f;
}

Floating3DItemOverlayUIElement::Edges Floating3DItemOverlayUIElement::CandidateEdge(float v) {
    // The parity of v's hundredths and thousandths picks the edge. 0.375 gives 37 and 375, both
    // odd: Left. 0.25 gives 25 and 250: Right. 0.125 gives 12 and 125: Top. 0.5 gives 50 and 500:
    // Bottom.
    int a = int(v * 100.0f);
    int b = int(v * 1000.0f);
    bool aOdd = a % 2 != 0;
    bool bOdd = b % 2 != 0;
    if (aOdd) return bOdd ? Edges::Left : Edges::Right;
    return bOdd ? Edges::Top : Edges::Bottom;
}

engine::Vector3 Floating3DItemOverlayUIElement::GetRandomPointOnEdgesOfRectangle() {
    return GetRandomPointOnEdgesOfRectangle(engine::Random::Value());
}

engine::Vector3 Floating3DItemOverlayUIElement::GetRandomPointOnEdgesOfRectangle(float v) {
    engine::Vector3 tl = Handler::ViewportTopLeft();
    engine::Vector3 br = Handler::ViewportBottomRight();
    float l = tl.x, r = br.x, t = tl.y, b = br.y;
    float m = Margin();
    Edges edge = CandidateEdge(v);
    // Never the same edge twice in a row: its partner instead.
    if (edge == _lastContactEdge) {
        switch (edge) {
        case Edges::Left:
            edge = Edges::Top;
            break;
        case Edges::Right:
            edge = Edges::Bottom;
            break;
        case Edges::Top:
            edge = Edges::Left;
            break;
        case Edges::Bottom:
            edge = Edges::Right;
            break;
        case Edges::None:
            break;
        }
    }
    engine::Vector3 target(0, 0, br.z);
    switch (edge) {
    case Edges::Left:
        // With the left edge at -3 and a margin of 0.5, x is -2.5. The margin also shortens the
        // range along the edge, keeping the object out of the corners.
        target.x = l + m;
        target.y = engine::Random::Range(t - m, b + m);
        break;
    case Edges::Right:
        target.x = r - m;
        target.y = engine::Random::Range(t - m, b + m);
        break;
    case Edges::Top:
        target.x = engine::Random::Range(l + m, r - m);
        target.y = t - m;
        break;
    case Edges::Bottom:
    case Edges::None:
        target.x = engine::Random::Range(l + m, r - m);
        target.y = b + m;
        break;
    }
    // Stored when the target is chosen, not when it is reached, so a leg cancelled on its way
    // still counts for the repeat rule.
    _lastContactEdge = edge;
    return target;
}

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
