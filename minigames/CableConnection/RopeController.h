#pragma once
// One loose cable end. Once Initialize has run, a press picks it up and
// it sits under the finger (on its own z plane) while dragged; lifting the
// finger sends it back to its rest point with an elastic 0.75 s glide.
//
// Contact: the end's collider is a trigger, and a "contact" with another
// end is the physics step's trigger enter between the two (the engine
// reports trigger pairs without bodies). Only the dragged end acts on it,
// and only when the other object carries another RopeController of the
// same colour: both ends then Connect to the point midway between their
// rest points, the dragged one jumps onto the other and raises Snapped.
// A connected end glides to the joint by at most 0.1 units a frame; on
// arrival its collider stays off and its effect (if any) shows.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/Camera.h"
#include "game/Input/PlayerInputBase.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/CableConnection/SlotColors.h"

namespace CableConnection {

class RopeController : public PlayerInputBase, public engine::ITriggerHandler {
public:
    static constexpr float ReleaseSeconds = 0.75f;
    static constexpr float GlidePerFrame = 0.1f;

    engine::Event<> Snapped;

    void Initialize(engine::Camera* camera);
    void Connect(const engine::Vector3& pos);
    engine::Vector3 GetInitialPosition() const { return _initialPosition; }

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool IsInteractable() const { return _interactable; }
    bool IsDragged() const { return _draggable; }
    bool IsGoingToEnd() const { return _goToEnd; }
    engine::Vector3 TargetMovementPosition() const { return _targetMovementPosition; }

    // ---- Scene data ----
    engine::Ref<engine::GameObject> _particle;
    SlotColors SlotColor = SlotColors::Red;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = false; }

private:
    engine::Vector3 PointerOnMyPlane(const engine::PointerEventData& data) const;

    bool _interactable = false;
    bool _draggable = false;
    bool _goToEnd = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _initialPosition;
    engine::Ref<engine::Collider> _collider;
    Utilities::TweenWrapper _releaseTween;
    engine::Vector3 _targetMovementPosition;
};

} // namespace CableConnection
