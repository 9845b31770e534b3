#pragma once
// The camera of a shop room. One finger pans it over the room (within its
// bounds, at a fixed height), two fingers zoom (field of view 25 to 60);
// after a purchase it flies to the bought card's item and says so with
// SequenceCompleted. Input is ignored during a flight, except a pointer
// down, which ends the flight at once at its destination. It reads touches
// 0 and 1 of the engine's input directly; the room's canvas hands it the
// pointer events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/shop/AnimationSequence.h"

namespace ShopMeta {

class ShopMetaCamera : public engine::Component {
public:
    static constexpr float _xLeft = -300.0f;
    static constexpr float _xRight = 200.0f;
    static constexpr float _zLeft = -300.0f;
    static constexpr float _zRight = 150.0f;
    static constexpr float _yPos = 388.0f;
    static constexpr float MinFieldOfView = 25.0f;
    static constexpr float MaxFieldOfView = 60.0f;
    static constexpr float ZoomSeconds = 0.1f;
    static constexpr float FlightSeconds = 0.5f;
    // A flight ends this far above the item's point.
    static constexpr float FlightHeight = 300.0f;
    // Pixels of finger spread per degree of field of view (spreading zooms in).
    static constexpr float PinchDivisor = -10.0f;
    static constexpr float PanShare = 0.5f;

    // A flight to a card's item has ended.
    engine::Event<> SequenceCompleted;

    void Awake() override;
    // The pan scale, measured on the first frame.
    void Start() override;
    void Update() override;

    void Initialize();
    void Reset();
    void Close();
    void OnObjectSelected(const engine::PointerEventData& pointer);
    void OnObjectDragged(const engine::PointerEventData& pointer);
    void OnObjectReleased(const engine::PointerEventData& pointer);
    void ReleaseAllFingers() { _pinching = false; }
    void zoom(float increment);
    void ClampCamera();
    void OnNewSequenceReceived(AnimationSequence sequence);

    // World units per pixel of finger travel; 0 on a screen without width.
    static float PanFactor(const engine::Camera& camera, float movementDepth, int screenWidth,
                           int screenHeight);

    engine::Camera* GetCamera() const { return _camera.Get(); }
    bool IsPinching() const { return _pinching; }
    bool IsMovingBySequence() const { return _movingBySequence; }
    engine::Vector3 TargetMovementPosition() const { return _targetMovementPosition; }
    float DpiFactor() const { return _dpiFactor; }
    engine::Vector3 StartPosition() const { return _startPos; }
    float StartFieldOfView() const { return _startFov; }

    // ---- Scene data ----
    float _movementDepth = 0.1f;

private:
    void MeasurePanScale();
    void SetFieldOfView(float fov);

    engine::Ref<engine::Camera> _camera;
    bool _pinching = false;
    bool _movingBySequence = false;
    bool _measured = false;
    engine::Vector3 _startPos;
    float _startFov = 60.0f;
    Utilities::TweenWrapper _zoomTween;
    Utilities::TweenWrapper _animSeqMoveTween;
    Utilities::TweenWrapper _animSeqFOVTween;
    engine::Vector3 _camRight;
    engine::Vector3 _camForward;
    float _dpiFactor = 0.0f;
    engine::Vector3 _targetMovementPosition;
};

} // namespace ShopMeta
