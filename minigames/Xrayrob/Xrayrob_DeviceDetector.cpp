/*
 * Casts a ray on each frame in which both the device and the ray are enabled, and turns the result
 * into starting or stopping an object's theft. Update calls CastRay, Decide picks the outcome from
 * the hit layer and _itemInVision, and TargetFill or TargetUnfill animates the ring to match. The
 * flag is what makes this happen once per change and not on every frame. Init has to come first,
 * because the device starts disabled.
 */
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"
#include "minigames/Xrayrob/Xrayrob_Object.h"

// Depends on its arguments alone. Layer 10 with nothing in vision takes the object; layer 10 with
// one in vision keeps it, even if the ray is now on a different object; layer 0 with one in vision
// loses it.
Xrayrob_DeviceDetector::RayDecision Xrayrob_DeviceDetector::Decide(bool hit, int hitLayer,
                                                                   bool itemInVision) {
    if (!hit) return RayDecision::Keep;
    if (hitLayer == Xrayrob_Object::ObjectLayer)
        return itemInVision ? RayDecision::Keep : RayDecision::TakeObject;
    return itemInVision ? RayDecision::LoseObject : RayDecision::Keep;
}

Xrayrob_Object* Xrayrob_DeviceDetector::CurrentObject() const {
    return _currentObject.Get();
}

void Xrayrob_DeviceDetector::Init() {
    if (auto* movement = _movement.Get()) movement->Init();
    _itemInVision = false;
    // Uses the setter so that the movement starts running too; the ray itself stays off until a
    // press.
    SetEnableDevice(true);
    _rayEnabled = false;
    // The ring's colour at this moment is the one Update shows up to a fill of 0.95.
    if (auto* ring = _filledTarget.Get()) _orangeTarget = ring->Color;
}

void Xrayrob_DeviceDetector::SetEnableDevice(bool enabled) {
    _enableDevice = enabled;
    if (auto* movement = _movement.Get()) movement->isRunning = enabled;
}

void Xrayrob_DeviceDetector::Update() {
    if (_rayEnabled && _enableDevice) CastRay();
    // After a loss the colour is left alone, so the ring empties in the colour it last had.
    if (!_itemInVision) return;
    if (auto* ring = _filledTarget.Get())
        ring->Color = ring->FillAmount() > GreenAbove ? Green : _orangeTarget;
}

void Xrayrob_DeviceDetector::CastRay() {
    engine::Transform* camera = _rayCamera.Get();
    if (!camera) return;
    engine::Vector3 from = camera->Position();
    _direction = (GetTransform()->Position() + engine::Vector3::Up() * RayLift - from).Normalized();
    vision = engine::Physics::Raycast(from, _direction, _rayLength);
    engine::Collider* collider = vision ? vision->collider : nullptr;
    // The -1 only fills the argument: without a collider Decide returns before it looks at the
    // layer.
    int layer = collider ? collider->GetGameObject()->Layer() : -1;
    switch (Decide(collider != nullptr, layer, _itemInVision)) {
    case RayDecision::TakeObject: {
        // The collider may sit on a child of the object, so the search goes up through the
        // parents.
        auto* object = collider->GetComponentInParent<Xrayrob_Object>();
        // A collider on the object layer that belongs to no object is only scenery.
        if (!object) return;
        _currentObject = object;
        _itemInVision = true;
        object->StartProgress();
        TargetFill();
        return;
    }
    case RayDecision::LoseObject:
        // _currentObject is not cleared, so CurrentObject still returns the last object after it
        // leaves the ray.
        _itemInVision = false;
        if (auto* object = _currentObject.Get()) object->StopProgress();
        TargetUnfill();
        return;
    case RayDecision::Keep:
        return;
    }
}

void Xrayrob_DeviceDetector::TargetFill() {
    Managers::VibrationManager::Vibrate(HapticPattern::RigidImpact);
    auto* ring = _filledTarget.Get();
    if (ring) ring->SetFillAmount(0.0f);
    // Stops an emptying that may still be running; otherwise two tweens would write the same fill
    // amount.
    engine::Tween::Cancel(_tween);
    engine::Ref<engine::ui::Image> target(ring);
    _tween = engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), 0.0f, 1.0f, FillSeconds,
                                  [target](float v) {
                                      if (auto* r = target.Get()) r->SetFillAmount(v);
                                  })
                 .Id();
}

void Xrayrob_DeviceDetector::TargetUnfill() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    engine::Tween::Cancel(_tween);
    auto* ring = _filledTarget.Get();
    // Emptying starts from the fill reached so far, so a ring at 0.5 goes from 0.5 to 0 in 0.1 s
    // without a jump.
    _unfillInitialValue = ring ? ring->FillAmount() : 0.0f;
    engine::Ref<engine::ui::Image> target(ring);
    _tween = engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), _unfillInitialValue, 0.0f,
                                  UnfillSeconds,
                                  [target](float v) {
                                      if (auto* r = target.Get()) r->SetFillAmount(v);
                                  })
                 .Id();
}
