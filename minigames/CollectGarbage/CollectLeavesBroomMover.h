#pragma once
// The broom. The first press anywhere only tells the thief (the intro's
// events then enable the broom); from then on a press takes the grab
// offset between finger and broom, and each drag sets the broom's velocity
// so it closes 1 - e^(-10 dt) of the way to the finger (less the offset)
// in a physics step, each horizontal component limited to _maxVelocity with
// the direction kept, and turns it to face its way. Drags spray dust and
// pulse a haptic at most every 0.5 s: MediumImpact once loot is pulled, a
// plain vibration before.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Input/DragInputHandler.h"
#include "game/Utilities/TweenWrapper.h"

#include <optional>

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {
class CollectDiamondsThiefBehaviour;
}

namespace CollectGarbage {

class CollectLeavesBaseMagnet;

class CollectLeavesBroomMover : public engine::Component {
public:
    static constexpr float FloorPlaneY = -10.0f;
    static constexpr float MoveDampening = 10.0f;
    static constexpr float VibrateWaitSeconds = 0.5f;
    static constexpr int LootSprayCount = 20;
    static constexpr int DustCount = 5;

    // 1 when d < 0, else 1 - e^(-d t).
    static float DampingFactor(float d, float t);
    // The velocity a move by offset o asks for over a step t, limited to maxVelocity.
    static engine::Vector3 LimitedVelocity(const engine::Vector3& o, float t, float maxVelocity);

    void Initialize();
    void Dispose();
    void PlayHairParticle(bool play) { _playHairParticle = play; }
    // Moves toward the floor point under the screen position.
    void Move(const engine::Vector2& screenPosition);

    bool PlaysHairParticle() const { return _playHairParticle; }
    bool IsVibrating() const { return _vibrating; }
    bool CenterTaken() const { return _centerTaken; }
    const engine::Vector3& PosDifference() const { return _posDifference; }

    // ---- Scene data ----
    float Dampening = -1.0f;
    float RotationDampening = -1.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _collectHairsInputManager;
    engine::Ref<engine::BoxCollider> _playArea;
    engine::Ref<engine::ParticleSystem> _particleSystem1;
    engine::Ref<engine::ParticleSystem> _particleSystem2;
    engine::Ref<engine::ParticleSystem> _particleSystem3;
    engine::Ref<CollectLeavesBaseMagnet> _baseMagnet;
    engine::Ref<MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::CollectDiamondsThiefBehaviour>
        _thief;
    float _maxVelocity = 1500.0f;
    bool Enable = false;

private:
    void ThiefTapListener(const engine::PointerEventData& data);
    void OnObjectSelected(const engine::PointerEventData& data);
    void OnObjectDragged(const engine::PointerEventData& data);
    void OnObjectReleased(const engine::PointerEventData& data);
    void StartVibrateWait();
    engine::Vector3 BroomPosition() const;

    bool _centerTaken = false;
    bool _playHairParticle = false;
    bool _vibrating = false;
    engine::Vector3 _posDifference;
    Utilities::TweenWrapper _vibrateWaitTween;
};

} // namespace CollectGarbage
