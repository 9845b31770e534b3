#pragma once
// The root of a RopeDrop level: the thief on his rope, the point the
// camera rig rides on, the rig and its camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"

namespace RopeDrop {

class RopeDropLevelData : public engine::Component {
public:
    engine::Ref<RopeDropCharacter> Character;
    engine::Ref<engine::Transform> CameraFollowTransform;
    engine::Ref<RopeDropCamera> RopeCamera;
    engine::Ref<engine::Camera> Camera;
};

} // namespace RopeDrop
