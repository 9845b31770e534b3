#pragma once
// Follows the collected balls down: the camera eases toward a target whose
// y only ever lowers (camera triggers), half the remaining way every
// 1/_cameraLerpSpeed seconds whatever the frame rate; at the finish it
// tweens to the end pose.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class CameraController : public engine::Component {
public:
    static constexpr float FinishMoveSeconds = 0.35f;

    engine::Ref<engine::Camera> _gameCamera;
    float _cameraLerpSpeed = 2.0f;
    engine::Vector3 _targetCamPos;
    bool _finishMove = false;
    engine::Event<> CameraUpdate;

    void Update() override { CameraUpdate.Raise(); }

    // The share of the remaining way one frame of deltaTime covers.
    static float Fraction(float deltaTime, float lerpSpeed);
    void StartFollow(float startY);
    void StopFollow(engine::Transform* endTransform);
    // A camera trigger at targetYPos: lowers the target, never raises it.
    void UpdateCamPos(float targetYPos);
    bool Following() const { return _following; }

private:
    void FollowStep();
    bool _following = false;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
