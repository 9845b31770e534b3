/*
 * Moves its own transform after a target with a step function chosen once at the start.
 */
#include "minigames/shared/FollowCamera.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace MiniGame::Shared {

void FollowCamera::Start() {
    if (!TargetToFollow) engine::Log::Error(engine::LogContext{DebugName()}, NoTargetError);
    _cameraTransform = GetTransform();
    // Later changes to FollowMethod have no effect, while the offset and speed are read on every
    // late update.
    _followTypeMethod = PickFollow(FollowMethod);
}

void FollowCamera::LateUpdate() {
    auto* target = TargetToFollow.Get();
    auto* camera = _cameraTransform.Get();
    if (!target || !camera || !_followTypeMethod) return;
    camera->SetPosition(_followTypeMethod(camera->Position(), target->Position() + FollowOffset, FollowSpeed,
                                          engine::Time::DeltaTime()));
}

} // namespace MiniGame::Shared
