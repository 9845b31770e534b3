/*
 * Turns finger strokes into a path for the thief. A press starts the stroke, moves drag this
 * object across the floor, and its trigger contacts gather path nodes or end the stroke early. The
 * release or such a contact hands Path to the thief's FollowPath. _enable and the thief's
 * Traversing flag gate presses, moves and contacts, so no stroke begins while he walks. Respawn
 * discards the drawing and raises OnResetDrawings for the level to clear the paint. Initialize has
 * to come first, as it creates the queue.
 */
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapePathNodeBehaviour.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;
using engine::Time;
using engine::Vector3;
using Managers::VibrationManager;

void DrawEscapePathDrawer::Initialize(DrawEscapeInputManager* inputManager) {
    _inputManager = inputManager;
    Path = std::make_shared<DrawEscapeThiefBehaviour::PathQueue>();
    if (auto* thief = ThiefBehaviour.Get()) {
        if (auto* relay = thief->AnimatorEventTriggerController.Get()) {
            relay->EnableInput.Attach(this, &DrawEscapePathDrawer::EnableInput);
            relay->DisableInput.Attach(this, &DrawEscapePathDrawer::DisableInput);
        }
        thief->OnSwitchOutfit.Attach(this, &DrawEscapePathDrawer::SwitchEventTrigger);
        thief->OnRespawn.Attach(this, &DrawEscapePathDrawer::Respawn);
    }
    Activate();
}

void DrawEscapePathDrawer::Activate() {
    auto* thief = ThiefBehaviour.Get();
    // Set even when the handlers are already attached, so a repeated call still brings the drawing
    // back, except for a caught thief.
    _enable = !(thief && thief->IsCaught);
    auto* input = _inputManager.Get();
    // The flag keeps the three handlers from being attached twice, and lets Deactivate know
    // whether there is anything to detach.
    if (!input || _inputAttached) return;
    _inputAttached = true;
    input->OnDrag.Attach(this, &DrawEscapePathDrawer::OnObjectDragged);
    input->OnSelect.Attach(this, &DrawEscapePathDrawer::OnObjectSelected);
    input->OnRelease.Attach(this, &DrawEscapePathDrawer::OnObjectRelease);
}

void DrawEscapePathDrawer::Deactivate() {
    auto* input = _inputManager.Get();
    if (!input || !_inputAttached) return;
    _inputAttached = false;
    input->OnDrag.Detach(this, &DrawEscapePathDrawer::OnObjectDragged);
    input->OnSelect.Detach(this, &DrawEscapePathDrawer::OnObjectSelected);
    input->OnRelease.Detach(this, &DrawEscapePathDrawer::OnObjectRelease);
}

void DrawEscapePathDrawer::SetPainterShown(bool shown) {
    if (auto* painter = PainterObj.Get()) painter->SetActive(shown);
}

// Shared by the animation relay and the end of Respawn. Traversing is cleared together with
// _enable, since either one alone would still block a stroke.
void DrawEscapePathDrawer::ReEnableUnlessBusy() {
    auto* thief = ThiefBehaviour.Get();
    // A caught thief stays caught: nothing may hand the drawing back.
    if (!thief || thief->Unlocking || thief->IsCaught) return;
    thief->Traversing = false;
    _enable = true;
}

void DrawEscapePathDrawer::EnableInput() {
    ReEnableUnlessBusy();
}

void DrawEscapePathDrawer::DisableInput() {
    _enable = false;
}

void DrawEscapePathDrawer::SwitchEventTrigger(
    DrawEscape_Scripts::AnimatorEventTriggerController* newController) {
    // Has to run while the thief still holds the old controller, because that is where it is
    // looked up for detaching.
    if (auto* thief = ThiefBehaviour.Get())
        if (auto* old = thief->AnimatorEventTriggerController.Get()) {
            old->EnableInput.Detach(this, &DrawEscapePathDrawer::EnableInput);
            old->DisableInput.Detach(this, &DrawEscapePathDrawer::DisableInput);
        }
    if (!newController) return;
    newController->EnableInput.Attach(this, &DrawEscapePathDrawer::EnableInput);
    newController->DisableInput.Attach(this, &DrawEscapePathDrawer::DisableInput);
}

void DrawEscapePathDrawer::OnObjectSelected(const engine::PointerEventData&) {
    auto* thief = ThiefBehaviour.Get();
    if (!_enable || !thief || thief->Traversing) return;
    SetPainterShown(true);
    _isDrawing = true;
    // The stroke's target starts at the drawer itself, not under the finger; later moves are added
    // to it, so the press may land anywhere on the screen.
    _targetMovementPosition = GetTransform()->LocalPosition();
    _hasTarget = true;
    VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void DrawEscapePathDrawer::OnObjectDragged(const engine::PointerEventData& data) {
    auto* thief = ThiefBehaviour.Get();
    if (!_enable || !thief || thief->Traversing || thief->Unlocking) return;
    // Time slows with the first move, not with the press; the release and Respawn set it back to
    // 1.
    Time::SetTimeScale(DrawingTimeScale);
    engine::Transform* t = GetTransform();
    Vector3 p = t->LocalPosition();
    // The target runs with the finger from where the stroke began, so the
    // smoothing only trails it by a share of one movement and never adds up
    // to a line that falls behind the finger.
    Vector3 from = _hasTarget ? _targetMovementPosition : p;
    Vector3 target = from + LocalStep(data.Delta);
    // The target is clamped, not just the object, so a finger that runs past the edge builds up no
    // excess and the line answers at once when it turns back.
    target.x = engine::Mathf::Clamp(target.x, MinX, MaxX);
    target.z = engine::Mathf::Clamp(target.z, MinZ, MaxZ);
    target.y = p.y;
    _targetMovementPosition = target;
    _hasTarget = true;
    // Real time: the line keeps up with the finger while the game runs slowly.
    float follow = engine::Mathf::Clamp01(Time::UnscaledDeltaTime() * _smooth);
    // Covers a share of the remaining way each time. With _smooth at 20, a 0.016 s frame covers
    // 0.32 of it; a 0.1 s frame would give 2, which the clamp cuts to 1 so the target is never
    // overshot.
    t->SetLocalPosition(p + (target - p) * follow);
}

Vector3 DrawEscapePathDrawer::LocalStep(const engine::Vector2& delta) const {
    // Used when there is no active camera or a ray misses the floor: the pixel movement is simply
    // scaled by _stepSize.
    Vector3 fallback(delta.x * _stepSize, 0, delta.y * _stepSize);
    const engine::Camera* camera = _camera.Get();
    if (!camera || !camera->GetGameObject()->ActiveInHierarchy()) return fallback;
    // Both ends of the finger's movement onto the floor plane at the drawer's
    // height; the world difference in the drawer's parent space.
    const engine::Transform* t = GetTransform();
    const engine::Transform* parent = t->Parent();
    Vector3 at = t->Position();
    // The floor's normal is the parent's up, so the step stays in the level's own floor even when
    // that is tilted.
    Vector3 up = parent ? parent->TransformDirection(Vector3::Up()) : Vector3::Up();
    engine::Plane floor(up, at);
    // Measured from the drawer's own screen point, not the finger's: under perspective the same
    // pixel movement covers a different distance elsewhere on the floor.
    Vector3 screen = camera->WorldToScreenPoint(at);
    engine::Vector2 from(screen.x, screen.y);
    float enterFrom = 0, enterTo = 0;
    engine::Ray rayFrom = camera->ScreenPointToRay(from);
    engine::Ray rayTo = camera->ScreenPointToRay(from + delta);
    if (!floor.Raycast(rayFrom, enterFrom) || !floor.Raycast(rayTo, enterTo)) return fallback;
    Vector3 world = rayTo.GetPoint(enterTo) - rayFrom.GetPoint(enterFrom);
    Vector3 local = parent ? parent->InverseTransformVector(world) : world;
    return Vector3(local.x, 0, local.z);
}

void DrawEscapePathDrawer::OnObjectRelease() {
    auto* thief = ThiefBehaviour.Get();
    // When a contact has already sent the thief off, Traversing is set and the lift that follows
    // does nothing here.
    if (!_enable || !thief || thief->Traversing || thief->Unlocking) return;
    Time::SetTimeScale(1.0f);
    SetPainterShown(false);
    _isDrawing = false;
    _hasTarget = false;
    VibrationManager::Vibrate(HapticPattern::MediumImpact);
    // A press that touched no node leaves nothing to walk, so it is thrown away like any failed
    // drawing.
    if (Path->empty()) {
        Respawn();
        return;
    }
    // A stroke that touched a collectable is walked without setting WillRespawn; one that touched
    // none sets it below.
    if (_pathContainsCollectable) {
        thief->Traversing = true;
        thief->FollowPath(Path, nullptr);
        _pathContainsCollectable = false;
        return;
    }
    thief->WillRespawn = true;
    ThiefTraversing(Path, nullptr);
}

void DrawEscapePathDrawer::Respawn() {
    Time::SetTimeScale(1.0f);
    // Drawing stays blocked while the state is reset, and the last call decides whether it comes
    // back.
    _enable = false;
    _pathContainsCollectable = false;
    SetPainterShown(false);
    auto* thief = ThiefBehaviour.Get();
    if (thief) {
        engine::Transform* t = GetTransform();
        Vector3 under = thief->GetTransform()->Position();
        // The thief's world position is brought into the drawer's parent space, so the next stroke
        // starts from where he stands; the drawer keeps its own height.
        if (engine::Transform* parent = t->Parent()) under = parent->InverseTransformPoint(under);
        Vector3 p = t->LocalPosition();
        t->SetLocalPosition(Vector3(under.x, p.y, under.z));
    }
    VibrationManager::Vibrate(HapticPattern::Warning);
    _isDrawing = false;
    _hasTarget = false;
    Path->clear();
    if (thief)
        if (auto* puff = thief->PuffParent.Get()) puff->SetActive(false);
    OnResetDrawings.Raise();
    ReEnableUnlessBusy();
}

void DrawEscapePathDrawer::ThiefTraversing(SharedPath path, Ref<DrawEscapeCollectableObject> endCollect) {
    auto* thief = ThiefBehaviour.Get();
    // With an empty path nothing changes: the drawing stays enabled and the stroke goes on.
    if (!thief || !path || path->empty()) return;
    _enable = false;
    // Recorded before FollowPath can move him.
    thief->StartingPos = thief->GetTransform()->LocalPosition();
    SetPainterShown(false);
    _isDrawing = false;
    _hasTarget = false;
    thief->Traversing = true;
    thief->FollowPath(path, endCollect);
    thief->SetWalking(true);
}

void DrawEscapePathDrawer::OnTriggerEnter(engine::Collider* other) {
    auto* thief = ThiefBehaviour.Get();
    if (!other || !_enable || !thief || thief->Traversing) return;
    engine::GameObject* go = other->GetGameObject();
    if (go->CompareTag(DrawEscapePathNodeBehaviour::NodeTag)) {
        // The object can also touch nodes outside a stroke, for instance when Respawn moves it;
        // those must not enter the path.
        if (!_isDrawing) return;
        engine::Transform* node = go->GetTransform();
        // The path never takes its first node again; any other node may return.
        if (!Path->empty() && Path->front().Get() == node) return;
        Path->push_back(node);
        return;
    }
    // Touching this tag ends the stroke at once: the thief walks what was drawn so far with
    // WillRespawn set.
    if (go->CompareTag(RespawnTag)) {
        thief->WillRespawn = true;
        ThiefTraversing(Path, nullptr);
        return;
    }
    if (auto* collectable = go->GetComponent<DrawEscapeCollectableObject>()) {
        VibrationManager::Vibrate(HapticPattern::LightImpact);
        _pathContainsCollectable = true;
        // Keys and stealables let the stroke run on, as does a collectable met before the first
        // node. Another kind ends it and becomes the goal of the walk. In both cases the flag
        // above is set, so a later release does not set WillRespawn.
        bool passes = collectable->IsDestroying() || collectable->Collectable == Collectable::Key ||
                      collectable->Collectable == Collectable::Stealable || Path->empty();
        if (passes) return;
        collectable->IsCollected = true;
        ThiefTraversing(Path, collectable);
        return;
    }
    if (go->GetComponent<DrawEscapePoliceBehaviour>()) {
        // Running into a policeman ends the stroke, and the thief walks the drawn part at normal
        // speed.
        Time::SetTimeScale(1.0f);
        _pathContainsCollectable = true;
        ThiefTraversing(Path, nullptr);
    }
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
