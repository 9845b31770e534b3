#pragma once
// One pin of the key, sliding on its own vertical track. Dragging it moves
// it and raises OnMove with the move as a share of its track; the pins it
// drives follow by that share of their own track, the same way (Right) or
// the opposite way. Driven pins raise nothing themselves, so a link acts
// one step deep. Within 0.75 of its ghost (strictly) a pin turns green and
// announces +1; beyond 0.75 it announces -1; exactly 0.75 changes nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Input/PlayerInputBase.h"
#include "minigames/KeyDots/KeyDotsTypes.h"

#include <memory>
#include <vector>

class KeyDots_Dots : public PlayerInputBase {
public:
    static constexpr float _connectingThresold = 0.75f;
    // A drag moving the target by this much or less starts nothing.
    static constexpr float MoveThreshold = 0.001f;

    // Places the pin and its ghost, hooks the links and, when it starts in
    // place, announces +1 at once.
    void Init();
    void SetOwnAndGhostPosition();
    void SetCommunications();
    void SetInOrOut(bool inside);
    void MoveItself();
    void MoveOutsideNormal(float value);
    void MoveOutsideOpposite(float value);
    void Stop(bool itself);
    float ReturnRatioFromPositionChange(float positionYChange) const;
    float ReturnChangeFromRatio(float ratio) const;
    // As a drag to this world height would (clamped to the track).
    void DragToHeight(float worldY);

    void Update() override;

    bool IsInside() const { return _inside; }
    bool IsMoving() const { return _isMoving; }
    float DistanceToGhost() const { return _distanceToGhost; }
    float MaxDistance() const { return _maxDistance; }
    float TargetHeight() const { return _targetPos.y; }
    float Height() const;
    float GhostHeight() const;

    // ---- Template data ----
    std::vector<Relationship> _whoEffectThis;
    engine::Ref<engine::MeshRenderer> _ghost;
    Border _borders;
    float _correctPosition = 0.0f;
    float _initialPosition = 0.0f;
    std::shared_ptr<engine::Material> _greenMat;
    float _smoothTime = 0.1f;

    engine::Event<float> OnMove;
    engine::Event<bool> OnStop;
    engine::Event<int> PlacementAnnouncer;

    bool levelEnd = false;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnObjectSelected(const engine::PointerEventData&) override {}
    void OnObjectReleased(const engine::PointerEventData&) override { Stop(true); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}

private:
    void MoveBy(float share);

    std::shared_ptr<engine::Material> _normalMat;
    engine::Ref<engine::MeshRenderer> _mesh;
    engine::Vector3 _targetPos, _lastPos, _finalPos, _velocity, _posFromScreen;
    float _change = 0.0f;
    float _value = 0.0f;
    bool _isMoving = false;
    bool _inside = false;
    float _maxDistance = 0.0f;
    float _distanceToGhost = 0.0f;
};
