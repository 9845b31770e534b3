/*
 * Turns the relay's raw pointer events into callbacks for one primary pointer. Awake finds or adds
 * the relay, Start subscribes to it and activates, and from then on the three handlers update
 * _touchingInputID (-1 means no primary) and _touchIDlist before or after calling the subclass.
 * The list is filled only in multi-touch mode and then includes the primary itself.
 */
#include "game/Input/PlayerInputBase.h"

#include "engine/input/EventSystem.h"

#include <algorithm>

void PlayerInputBase::Awake() {
    auto* relay = GetComponent<InputEventHandler>();
    if (!relay) relay = GetGameObject()->AddComponent<InputEventHandler>();
    inputEventHandler = relay;
    _touchIDlist.clear();
}

void PlayerInputBase::Start() {
    if (auto* relay = inputEventHandler.Get()) {
        relay->PointerDowned.Attach(this, &PlayerInputBase::OnPointerDown);
        relay->PointerDragged.Attach(this, &PlayerInputBase::OnDrag);
        relay->PointerUpped.Attach(this, &PlayerInputBase::OnPointerUp);
    }
    ActivateController();
}

void PlayerInputBase::ActivateController() {
    ForgetReleasedPointers();
    if (auto* relay = inputEventHandler.Get()) relay->SetEnabled(true);
    InitOnActivate();
}

void PlayerInputBase::DeactivateController() {
    if (auto* relay = inputEventHandler.Get()) relay->SetEnabled(false);
}

// The event system must still know the pointer, report it pressed and have this very object as its
// press target; a finger held on something else does not count.
bool PlayerInputBase::IsHeldHere(int pointerId) const {
    const engine::PointerEventData* d = engine::EventSystem::GetPointerData(pointerId);
    return d && d->IsPressed && d->PointerPress.Get() == GetGameObject();
}

void PlayerInputBase::ForgetReleasedPointers() {
    if (_touchingInputID == -1) {
        _touchIDlist.clear();
        return;
    }
    // A primary that is gone takes the rest with it: handing over silently,
    // without OnFingerChanged, would surprise the subclass.
    if (!IsHeldHere(_touchingInputID)) {
        _touchingInputID = -1;
        _touchIDlist.clear();
        return;
    }
    // The primary was just confirmed as held, so only the other fingers need the check; the
    // survivors keep their press order.
    std::erase_if(_touchIDlist, [this](int id) { return id != _touchingInputID && !IsHeldHere(id); });
}

void PlayerInputBase::OnPointerDown(const engine::PointerEventData& data) {
    _lastData = data;
    int p = data.PointerId;
    if (MultiTouchSupport) {
        _touchIDlist.push_back(p);
        if (_touchingInputID == -1) _touchingInputID = p;
        if (_touchingInputID == p) OnObjectSelected(data);
        return;
    }
    if (_touchingInputID == -1) {
        // Here the id is stored after the callback, so TouchingInputID() still reads -1 inside
        // OnObjectSelected; the multi-touch branch stores it first.
        OnObjectSelected(data);
        _touchingInputID = p;
    }
}

void PlayerInputBase::OnDrag(const engine::PointerEventData& data) {
    _lastData = data;
    if (data.PointerId == _touchingInputID)
        OnObjectDragged(data);
    else if (MultiTouchSupport)
        OnMultitouchOtherFingersDragged(data);
}

void PlayerInputBase::OnPointerUp(const engine::PointerEventData& data) {
    _lastData = data;
    int p = data.PointerId;
    if (MultiTouchSupport) {
        auto it = std::find(_touchIDlist.begin(), _touchIDlist.end(), p);
        if (p != _touchingInputID) {
            if (it != _touchIDlist.end()) _touchIDlist.erase(it);
            return;
        }
        if (it != _touchIDlist.end()) _touchIDlist.erase(it);
        // With fingers 0, 1, 2 down and 0 primary, lifting 0 leaves {1, 2} and makes 1 primary.
        if (!_touchIDlist.empty()) {
            _touchingInputID = _touchIDlist.front();
            OnFingerChanged(data, _touchingInputID);
            return;
        }
    } else if (p != _touchingInputID) {
        return;
    }
    // Cleared before the callback, so OnObjectReleased already sees no primary.
    _touchingInputID = -1;
    OnObjectReleased(data);
}
