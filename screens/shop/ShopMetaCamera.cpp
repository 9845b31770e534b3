/*
 * Turns pointer events and touches into a target position that Update writes to the transform, and
 * into short tweens of the field of view. A pan goes through _targetMovementPosition, while a
 * flight tweens the transform directly; _movingBySequence decides which of the two owns the pose.
 * Initialize restores the position and field of view that Awake recorded and subscribes to new
 * sequences, and Close unsubscribes. The tweens ignore the time scale, so they advance while the
 * game is stopped.
 */
#include "screens/shop/ShopMetaCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "screens/shop/ShopMetaMinigame.h"

namespace ShopMeta {

using engine::Input;
using engine::Vector3;

void ShopMetaCamera::Awake() {
    _camera = GetComponent<engine::Camera>();
    _startPos = GetTransform()->Position();
    _targetMovementPosition = _startPos;
    if (auto* camera = _camera.Get()) _startFov = camera->FieldOfView;
}

void ShopMetaCamera::Start() {
    MeasurePanScale();
}

// With a view 2 units wide at that depth and a screen 1000 pixels wide, the two corners lie 2000
// units apart in x and the result is 2. Only the world x component counts, so the factor assumes a
// camera whose right side points along world x.
float ShopMetaCamera::PanFactor(const engine::Camera& camera, float movementDepth, int screenWidth,
                                int screenHeight) {
    // A screen without width has no pan scale: the room then stands still rather than divide by zero.
    if (screenWidth <= 0) {
        engine::Log::Error("ShopMetaCamera: the screen is {0} pixels wide; panning is off", screenWidth);
        return 0.0f;
    }
    // The pixel sizes go in as viewport coordinates: the difference is the
    // view's width at that depth times the pixel width.
    Vector3 screenWorldBottomLeft = camera.ViewportToWorldPoint(Vector3(0, 0, movementDepth));
    Vector3 screenWorldUpperRight =
        camera.ViewportToWorldPoint(Vector3(float(screenWidth), float(screenHeight), movementDepth));
    Vector3 screenDiagonal = screenWorldUpperRight - screenWorldBottomLeft;
    return screenDiagonal.x / float(screenWidth);
}

void ShopMetaCamera::MeasurePanScale() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // Set even when the factor comes out 0, so a drag on a screen without width does not measure
    // again each time.
    _measured = true;
    _dpiFactor = PanFactor(*camera, _movementDepth, engine::Screen::Width(), engine::Screen::Height());
    engine::Transform* t = GetTransform();
    _camRight = t->Right().Normalized() * _dpiFactor;
    Vector3 forward = t->Forward();
    // Dropping the vertical part before normalizing keeps a pan level and gives it full speed
    // however steeply the camera looks down.
    forward.y = 0;
    _camForward = forward.Normalized() * _dpiFactor;
}

void ShopMetaCamera::Update() {
    // Only a change is written: every pose write makes the engine rebuild world matrices.
    if (_movingBySequence) return;
    engine::Transform* t = GetTransform();
    if (t->Position() != _targetMovementPosition) t->SetPosition(_targetMovementPosition);
}

void ShopMetaCamera::Initialize() {
    GetTransform()->SetPosition(_startPos);
    SetFieldOfView(_startFov);
    // Has to follow SetPosition: Reset copies the transform's position into the target, and in the
    // other order Update would carry the camera back to its old place.
    Reset();
    // Detaching first keeps a repeated Initialize from subscribing twice.
    ShopMetaMinigame::NewSequenceReceived.Detach(this, &ShopMetaCamera::OnNewSequenceReceived);
    ShopMetaMinigame::NewSequenceReceived.Attach(this, &ShopMetaCamera::OnNewSequenceReceived);
}

void ShopMetaCamera::Reset() {
    _animSeqMoveTween.Cancel(false);
    _animSeqFOVTween.Cancel(false);
    _pinching = false;
    // The flights above are dropped, not landed, so the flag is cleared by hand; left set, it
    // would block panning, zooming and later flights.
    _movingBySequence = false;
    _targetMovementPosition = GetTransform()->Position();
}

void ShopMetaCamera::Close() {
    _zoomTween.Cancel(false);
    ShopMetaMinigame::NewSequenceReceived.Detach(this, &ShopMetaCamera::OnNewSequenceReceived);
}

void ShopMetaCamera::OnObjectSelected(const engine::PointerEventData&) {
    if (_movingBySequence) {
        // The player is impatient: the flight lands now.
        _animSeqMoveTween.Cancel(true);
        _animSeqFOVTween.Cancel(true);
        return;
    }
    if (Input::TouchCount() > 1)
        _pinching = true;
    else if (Input::TouchCount() == 1)
        _targetMovementPosition = GetTransform()->Position();
}

void ShopMetaCamera::OnObjectDragged(const engine::PointerEventData&) {
    if (_movingBySequence) return;
    if (_pinching) {
        if (Input::TouchCount() > 1) {
            engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
            float previous = ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Magnitude();
            float current = (a.Position - b.Position).Magnitude();
            // A spread growing from 300 to 320 pixels gives 20 / -10 = -2, so the field of view
            // narrows by 2 degrees and the room looks closer.
            zoom((current - previous) / PinchDivisor);
        } else {
            _pinching = false;
        }
        return;
    }
    if (!_measured) MeasurePanScale();
    engine::Vector2 d = Input::GetTouch(0).DeltaPosition;
    // The minus moves the camera against the finger, so the room seems to follow it. With a factor
    // of 2, a drag of 10 pixels to the right moves the camera 0.5 * 2 * 10 = 10 units to the left.
    _targetMovementPosition = GetTransform()->Position() - PanShare * (_camRight * d.x + _camForward * d.y);
    ClampCamera();
}

void ShopMetaCamera::OnObjectReleased(const engine::PointerEventData&) {
    if (_movingBySequence) return;
    if (Input::TouchCount() == 2) _pinching = false;
    // A pan that Update has not yet written is dropped here, so the camera stops where it stands.
    _targetMovementPosition = GetTransform()->Position();
}

void ShopMetaCamera::SetFieldOfView(float fov) {
    if (auto* camera = _camera.Get()) camera->FieldOfView = fov;
}

void ShopMetaCamera::zoom(float increment) {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // Only one zoom tween may write the field of view. The new one starts from the value on
    // screen, so whatever the cancelled one had left to do is lost.
    _zoomTween.Cancel(false);
    float from = camera->FieldOfView;
    // From 26 an increment of -3 would give 23; the clamp makes it 25.
    float to = engine::Mathf::Clamp(from + increment, MinFieldOfView, MaxFieldOfView);
    engine::Ref<engine::Camera> ref(camera);
    engine::TweenHandle tween =
        engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), from, to, ZoomSeconds,
                             [ref](float v) {
                                 if (auto* c = ref.Get()) c->FieldOfView = v;
                             })
            .SetIgnoreTimeScale();
    _zoomTween = Utilities::TweenWrapper(tween, GetGameObject());
}

void ShopMetaCamera::ClampCamera() {
    _targetMovementPosition.x = engine::Mathf::Clamp(_targetMovementPosition.x, _xLeft, _xRight);
    _targetMovementPosition.z = engine::Mathf::Clamp(_targetMovementPosition.z, _zLeft, _zRight);
    // A flight may end at another height or outside the bounds, since it does not pass through
    // here; the next pan brings the camera back to this height and inside them.
    _targetMovementPosition.y = _yPos;
}

void ShopMetaCamera::OnNewSequenceReceived(AnimationSequence sequence) {
    // A sequence that arrives during a flight is dropped, not queued, and gets no
    // SequenceCompleted of its own.
    if (_movingBySequence) return;
    _pinching = false;
    _movingBySequence = true;
    _animSeqMoveTween.Cancel(true);
    _animSeqFOVTween.Cancel(true);
    engine::GameObject* host = GetGameObject();
    engine::Ref<ShopMetaCamera> self(this);
    // An item point at (10, 0, 20) gives a destination of (10, 300, 20).
    Vector3 destination = sequence.GoToPosition + Vector3(0, FlightHeight, 0);
    engine::TweenHandle move =
        engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()), destination, FlightSeconds)
            .SetIgnoreTimeScale()
            .SetOnComplete([self, destination] {
                ShopMetaCamera* camera = self.Get();
                if (!camera) return;
                camera->GetTransform()->SetPosition(destination);
                // The target has to match the destination before the flag is cleared, or Update
                // would pull the camera back to where the flight began. The event comes last, so
                // its listeners find the flight over.
                camera->_targetMovementPosition = destination;
                camera->_movingBySequence = false;
                camera->SequenceCompleted.Raise();
            });
    _animSeqMoveTween = Utilities::TweenWrapper(move, host);
    float fromFov = _camera.Get() ? _camera.Get()->FieldOfView : _startFov;
    float toFov = sequence.FiledOfView;
    engine::TweenHandle fov =
        engine::Tween::Value(engine::Ref<engine::Object>(host), fromFov, toFov, FlightSeconds,
                             [self](float v) {
                                 if (auto* c = self.Get()) c->SetFieldOfView(v);
                             })
            .SetIgnoreTimeScale()
            .SetOnComplete([self, toFov] {
                if (auto* c = self.Get()) c->SetFieldOfView(toFov);
            });
    _animSeqFOVTween = Utilities::TweenWrapper(fov, host);
}

} // namespace ShopMeta
