#pragma once
// A three-dimensional thing that wanders over the level inside the overlay
// camera's rectangle, leg after leg, on unscaled time (it keeps moving while
// the game is stopped). A tap reaches it through its collider, hit by the
// overlay camera's pointer raycasts. Edge targets keep its centre half a
// collider width inside the rectangle; inside targets keep no margin.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/tween/Ease.h"
#include "game/Utilities/TweenWrapper.h"

#include <functional>
#include <optional>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

class Floating3DItemOverlayUIElement : public engine::Component, public engine::IPointerDown {
public:
    // One bit each; the element remembers one at a time.
    enum class Edges : int { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };

    void OnPointerDown(const engine::PointerEventData& data) override;

    // Activates the object and wanders from where it stands, until the leg is cancelled.
    void StartFloating();
    // Starts over from here, only while a leg is held (a finished leg still is).
    void UpdateFloating();
    // Cancels the leg and hides the object.
    void Disable();
    // Cancels the leg without its completion; the object stays where it is.
    void StopFloating();
    void Initialize() {}
    void FloatToRandomPosition(std::function<void()> onComplete);
    // time = distance / (customSpeed, else _speed), on unscaled time.
    void FloatToPosition(const engine::Vector3& target, engine::Ease ease,
                         std::optional<float> customSpeed = {}, std::function<void()> onComplete = {});
    void FloatToPosition(const engine::Vector3& target, const engine::AnimationCurve& ease,
                         std::optional<float> customSpeed = {}, std::function<void()> onComplete = {});

    // The two target generators.
    engine::Vector3 GetRandomPointInRectangle() const;
    engine::Vector3 GetRandomPointOnEdgesOfRectangle();
    // The same with the edge-choosing value v in [0, 1] given.
    engine::Vector3 GetRandomPointOnEdgesOfRectangle(float v);
    // Which edge v asks for before the repeat rule.
    static Edges CandidateEdge(float v);

    Edges LastContactEdge() const { return _lastContactEdge; }
    const Utilities::TweenWrapper& CurrentLeg() const { return _tweenWrapper; }

    // Scene data.
    float _speed = 1.0f;
    engine::AnimationCurve _movementCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::SphereCollider> _collider;
    bool _onlyBounceFromEdges = false;

protected:
    virtual void OnTappedOnTheItem() = 0;
    virtual void OnHitToBorder() = 0;

    Utilities::TweenWrapper _tweenWrapper;

private:
    template <class E>
    void FloatTo(const engine::Vector3& target, const E& ease, std::optional<float> customSpeed,
                 std::function<void()> onComplete);
    float Margin() const;
    void NextLeg();

    std::function<engine::Vector3()> _getRandomPos;
    Edges _lastContactEdge = Edges::None;
};

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
