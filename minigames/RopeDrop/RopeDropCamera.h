#pragma once
// The camera rig that rides with the thief. At his death it plays its "Die"
// clip; at his win its first child (the camera) glides to the win pose in
// 1.5 s. Whichever comes first holds; the other is ignored.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace RopeDrop {

class RopeDropCamera : public engine::Component {
public:
    static constexpr float WinGlideSeconds = 1.5f;

    void Initialize(engine::Transform* followTransform);
    void OnDeath();
    void OnWin();

    bool IsFinished() const { return _finished; }
    engine::Vector3 CameraOffset() const { return _cameraOffset; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _cameraWinTransform;

private:
    engine::Vector3 _cameraOffset;
    engine::Ref<engine::Transform> _cameraFollowTransform;
    bool _finished = false;
};

} // namespace RopeDrop
