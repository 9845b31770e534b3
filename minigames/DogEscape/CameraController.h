#pragma once
// The run's camera: a 0.5 s move from its start pose to its in-game pose
// during the start animation, then it eases toward a point above and
// behind the thief, keeping its own x.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class CameraController : public engine::Component {
public:
    static constexpr float StartSeconds = 0.5f;

    engine::Camera* GameCamera() const { return _gameCamera.Get(); }

    void StartAnim();
    void InGameControl_Start(engine::Transform* target);
    void InGameControl_Stop();
    void InGameControl_Update();

    bool IsFollowing() const { return _following; }

    void Update() override;

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Camera> _gameCamera;
    engine::Ref<engine::Transform> _cameraStartPos;
    engine::Ref<engine::Transform> _cameraInGamePos;
    float _smooth = 6.0f;
    float _yOffset = 20.0f;
    float _zOffset = -24.0f;
    engine::Ref<engine::Transform> _starsParent;

private:
    engine::Ref<engine::Transform> _followTarget;
    engine::Vector3 _targetPos;
    bool _following = false;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
