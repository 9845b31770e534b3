#pragma once
// The abstract pointer input most minigames derive from. It listens to the
// InputEventHandler on its object (adding one when missing) and tracks one
// primary pointer:
//  - the first pointer down becomes primary: OnObjectSelected; its moves
//    reach OnObjectDragged, its release OnObjectReleased;
//  - without MultiTouchSupport every other pointer is ignored while the
//    primary is down;
//  - with it, other pointers join a list in the order they went down, their
//    moves reach OnMultitouchOtherFingersDragged, and when the primary lifts
//    while others remain the earliest of them becomes primary through
//    OnFingerChanged(old data, new id) instead of a release.
// Minigame managers switch input with ActivateController and
// DeactivateController; a deactivated relay receives nothing. A pointer
// that went up while the relay was off would stay recorded as down and
// block every later press, so activation forgets tracked pointers that are
// no longer held on this object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "game/Input/InputEventHandler.h"

#include <vector>

class PlayerInputBase : public engine::Component {
public:
    // Subclasses that override these call them first.
    void Awake() override;
    void Start() override;

    // Enables the relay, then InitOnActivate.
    virtual void ActivateController();
    // Disables the relay; the tracked pointers stay as they are.
    virtual void DeactivateController();

    int TouchingInputID() const { return _touchingInputID; }
    const std::vector<int>& TouchIDList() const { return _touchIDlist; }
    const engine::PointerEventData& LastData() const { return _lastData; }
    InputEventHandler* Relay() const { return inputEventHandler.Get(); }

    // Set by subclasses in InitOnActivate.
    bool MultiTouchSupport = false;
    // Free state for subclasses (the velocity of their damped movement).
    engine::Vector3 velocity;

protected:
    // With multi-touch: a pointer that is not the primary one moved.
    virtual void OnMultitouchOtherFingersDragged(const engine::PointerEventData& data) = 0;
    virtual void OnObjectDragged(const engine::PointerEventData& data) = 0;
    virtual void OnObjectSelected(const engine::PointerEventData& data) = 0;
    // The primary pointer went up and none took over: no primary pointer now.
    virtual void OnObjectReleased(const engine::PointerEventData& data) = 0;
    // The primary pointer went up; newFingerID, the earliest still down, is primary now.
    virtual void OnFingerChanged(const engine::PointerEventData& oldFingerData, int newFingerID) = 0;
    virtual void InitOnActivate() = 0;

    engine::Ref<InputEventHandler> inputEventHandler;
    int _touchingInputID = -1;
    std::vector<int> _touchIDlist;
    engine::PointerEventData _lastData;

private:
    void OnPointerDown(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);
    bool IsHeldHere(int pointerId) const;
    void ForgetReleasedPointers();
};
