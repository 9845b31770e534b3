/*
 * Runs one match from reload to flight. NewMatch resets the follower and opens control, pointer
 * events move the aim point, and the release closes control and sets the follower's speed. The
 * follower's speed doubles as the flight state: above zero means flying. StopMatch sets it back to
 * zero, and the path's end is passed to MatchTrigger, which decides whether it still counts. Scene
 * references are checked at each use, so a missing one skips its own step and leaves the rest
 * working.
 */
#include "minigames/MatchAndFlick/PlayerController.h"

#include "engine/extras/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/MatchAndFlick/MatchTrigger.h"
#include "minigames/MatchAndFlick/SplineController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

using engine::Vector3;

namespace {
// Both bounds are inclusive. Needs min <= max: with them swapped, a value below min would come
// back as min, above the upper bound.
float Limited(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}
// Null when either the spline controller or its follower is missing, so callers need a single
// check.
engine::SplineFollower* FollowerOf(const engine::Ref<SplineController>& spline) {
    auto* s = spline.Get();
    return s ? s->follower.Get() : nullptr;
}
} // namespace

// Moves x and y separately, so an aim point held at one edge can still slide along it. With x =
// 0.9, a delta of 20 pixels, a 0.02 s frame and speed 1, x would be 0.9 + 0.4 = 1.3 and is held at
// an XMax of 1.
Vector3 PlayerController::AimStep(const Vector3& at, const engine::Vector2& delta, float frameTime,
                                  float smoothSpeed, const AimBox& box) {
    float x = Limited(at.x + frameTime * smoothSpeed * delta.x, box.XMin, box.XMax);
    float y = Limited(at.y + frameTime * smoothSpeed * delta.y, box.YMin, box.YMax);
    return Vector3(x, y, at.z);
}

void PlayerController::Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler) {
    _inputHandler = inputHandler;
    if (auto* follower = FollowerOf(_splineController)) {
        // Detaching first keeps a repeated Init from attaching the handler twice, which would
        // report one path end two times.
        follower->ReachedEnd.Detach(this, &PlayerController::OnPathEnd);
        follower->ReachedEnd.Attach(this, &PlayerController::OnPathEnd);
    }
    NewMatch();
}

void PlayerController::StopMatch() {
    // Zero speed also makes Flying false, so a path end raised after this is ignored by OnPathEnd.
    if (auto* follower = FollowerOf(_splineController)) follower->Speed = 0;
    Show(_matchModel, false);
}

void PlayerController::NewMatch() {
    // The follower is stopped before it is put back to distance 0; otherwise the new match would
    // leave the hand at the old flight's speed. This also hides the flying model before the one in
    // the hand is shown.
    StopMatch();
    Show(_crosshair, true);
    if (auto* hand = _modelAnimator.Get()) hand->SetTrigger(ReloadTrigger);
    if (auto* follower = FollowerOf(_splineController)) follower->SetDistance(0);
    Show(_animatorMatchModel, true);
    // Reopens control after FireOnRelease's flight. Handlers attached by Control_Start stay
    // attached between matches; this flag alone makes them act or return early.
    _allowControl = true;
}

void PlayerController::Control_Start() {
    auto* input = _inputHandler.Get();
    if (input) {
        // Started twice, each event is still heard once.
        Control_Stop();
        input->PointerDownInput.Attach(this, &PlayerController::Control_OnInputDown);
        input->PointerUpInput.Attach(this, &PlayerController::Control_OnInputUp);
        input->DragInput.Attach(this, &PlayerController::Control_OnDrag);
    }
    // Control_Stop above has also turned the tracer and the flag off, so both are set again here.
    // They are set even without an input handler.
    if (auto* spline = _splineController.Get()) spline->Tracer_Enabled();
    _controlStarted = true;
}

void PlayerController::Control_Stop() {
    if (auto* input = _inputHandler.Get()) {
        input->PointerDownInput.Detach(this, &PlayerController::Control_OnInputDown);
        input->PointerUpInput.Detach(this, &PlayerController::Control_OnInputUp);
        input->DragInput.Detach(this, &PlayerController::Control_OnDrag);
    }
    if (auto* spline = _splineController.Get()) spline->Tracer_Disabled();
    _controlStarted = false;
}

// Moves the aim point by the event's delta, then turns the hand to the new place. Without an aim
// point neither happens. It does not look at _allowControl; its callers do.
void PlayerController::LookTargetUpdate(const engine::PointerEventData& data) {
    auto* aim = _lookTarget.Get();
    if (!aim) return;
    Vector3 at = aim->Position();
    _targetPos = AimStep(at, data.Delta, engine::Time::DeltaTime(), _smoothSpeed, Box());
    _xTranslation = _targetPos.x - at.x;
    _yTranslation = _targetPos.y - at.y;
    aim->SetPosition(_targetPos);
    if (auto* model = _modelParent.Get()) model->LookAt(_targetPos);
}

void PlayerController::Control_OnInputDown(const engine::PointerEventData& data) {
    if (!_allowControl) return;
    LookTargetUpdate(data);
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Selection);
}

void PlayerController::Control_OnDrag(const engine::PointerEventData& data) {
    if (!_allowControl) return;
    LookTargetUpdate(data);
}

void PlayerController::Control_OnInputUp(const engine::PointerEventData& data) {
    if (!_allowControl) return;
    // Closed before anything else, so a second release cannot fire during the flight. The aim
    // update below still runs and takes in the last movement before the shot.
    _allowControl = false;
    LookTargetUpdate(data);
    FireOnRelease();
    Managers::VibrationManager::Vibrate(engine::HapticPattern::MediumImpact);
}

void PlayerController::FireOnRelease() {
    if (auto* hand = _modelAnimator.Get()) hand->SetTrigger(FlickTrigger);
    // Clears the last flight's decision before the follower moves. If it stayed set, MatchTrigger
    // would ignore each contact and the path's end, and the controller would never hear how this
    // shot ended.
    if (auto* match = _matchTrigger.Get()) match->SetReached(false);
    if (auto* follower = FollowerOf(_splineController)) follower->Speed = FlightSpeed;
    // Swaps the match in the hand for the flying one, so only one of them is seen at a time.
    Show(_animatorMatchModel, false);
    Show(_matchModel, true);
    // 1440 degrees in one second is four full turns about the model's local z axis.
    if (auto* model = _matchModel.Get())
        engine::Tween::RotateAroundLocal(engine::Ref<engine::Transform>(model->GetTransform()),
                                         Vector3(0, 0, 1), SpinDegrees, SpinSeconds);
}

bool PlayerController::Flying() const {
    auto* follower = FollowerOf(_splineController);
    return follower && follower->Speed > 0;
}

void PlayerController::OnPathEnd() {
    // Only a flight ends; the match waiting at the hand never arrives.
    if (!Flying()) return;
    // MatchTrigger drops this call if a contact has already decided the shot, so a hit that flies
    // on to the end is not also counted as a miss.
    if (auto* match = _matchTrigger.Get()) match->OnPathEnd();
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
