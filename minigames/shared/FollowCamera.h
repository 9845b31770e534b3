#pragma once
// A camera that follows a target in its late update, after every frame's
// updates: on its first frame it takes its own transform as the camera and
// picks the position function by FollowMethod (an unset target is logged
// "TargetToFollow is null" then, and the camera stays put). MoneyGun's and
// SpyDart's followers are this with their own names.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "minigames/shared/FollowStep.h"

namespace MiniGame::Shared {

class FollowCamera : public engine::Component {
public:
    using FollowType = MiniGame::Shared::FollowType;

    static constexpr const char* NoTargetError = "TargetToFollow is null";

    void Start() override;
    void LateUpdate() override;

    // ---- Scene data ----
    engine::Ref<engine::Transform> TargetToFollow;
    engine::Vector3 FollowOffset{0, 0, -10};
    float FollowSpeed = 5.0f;
    FollowType FollowMethod = FollowType::Lerp;

protected:
    engine::Ref<engine::Transform> _cameraTransform;
    // Not used: kept as the scene data has it.
    engine::Vector3 _targetPos;
    FollowFunction _followTypeMethod = nullptr;
};

} // namespace MiniGame::Shared
