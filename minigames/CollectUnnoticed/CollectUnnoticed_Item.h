#pragma once
// One item on the counter. A press lifts it 1.5 up (and tells the level it
// was picked), a drag carries it over the counter at that height within the
// level's clamps, a release sends it to the bag wherever it is. It glides
// to its target (smooth-damped, SMOOTH_TIME); within 0.1 of the bag it is
// bagged: gravity on, solid colliders, layer 11 and a push down, so it
// falls into the bag as a body. A press on an item already flying to the
// bag is ignored, and the bag callback goes if the target has moved away.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "game/Input/PlayerInputBase.h"

#include <functional>

class CollectUnnoticed_Level;

class CollectUnnoticed_Item : public PlayerInputBase {
public:
    static constexpr float SMOOTH_TIME = 0.1f;
    static constexpr float RaiseHeight = 1.5f;
    static constexpr float ArriveDistance = 0.1f;
    static constexpr int BaggedLayer = 11;
    static constexpr float DropForce = 1000.0f;

    void Init(CollectUnnoticed_Level* level);
    void Update() override;

    bool IsHold() const { return _isHold; }
    bool IsCollected() const { return _isCollected; }
    bool IsFlyingToBag() const { return bool(_moveCallback); }
    const engine::Vector3& Target() const { return _targetMovementPosition; }
    const engine::Vector3& RaisePoint() const { return _raisePoint; }
    const engine::Vector3& InitialPosition() const { return _initialPosition; }

    // ---- Template data ----
    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<engine::BoxCollider> _collider;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

private:
    void GoToBag();
    void UnlockVeggie();

    engine::Vector3 _targetMovementPosition;
    engine::Vector3 _initialPosition;
    engine::Vector3 _raisePoint;
    // The target the move callback was set for.
    engine::Vector3 _callbackTarget;
    std::function<void()> _moveCallback;
    bool _isHold = false;
    bool _isCollected = false;
    engine::Ref<CollectUnnoticed_Level> _currentLevel;
};
