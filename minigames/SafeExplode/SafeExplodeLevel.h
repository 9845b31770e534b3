/*
 * Holds the references that the controller reads while it plays a level. The fields are filled
 * from outside this class, and the getters hand out plain pointers that may be null, so callers
 * check them before use.
 */
#pragma once
// One level template's parts: its slab, the camera's start and end poses,
// the start animator and the character who walks and dances at the finish.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "minigames/terrain/SafeExplodeClippers.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class SafeExplodeLevel : public engine::Component {
public:
    engine::Ref<Terrain::DestructibleTerrain> _destructibleTerrain;
    // The controller takes only the height of this transform; the follow keeps the camera's own x
    // and z.
    engine::Ref<engine::Transform> _cameraStartTransform;
    // Unlike the start, the full position is used here, as the goal of the closing tween.
    engine::Ref<engine::Transform> _cameraEndTransform;
    engine::Ref<engine::Animator> _startAnimator;
    engine::Ref<engine::Animator> _finishAnimator;
    engine::Ref<engine::Animator> _finishParentAnimator;
    // Its local position becomes the walker's local goal, so the two need the same parent space
    // for the walk to end on it.
    engine::Ref<engine::Transform> _finishAnimatorWalkTarget;

    Terrain::DestructibleTerrain* DestructibleTerrain() const { return _destructibleTerrain.Get(); }
    engine::Transform* CameraStartTransform() const { return _cameraStartTransform.Get(); }
    engine::Transform* CameraEndTransform() const { return _cameraEndTransform.Get(); }
    engine::Animator* StartAnimator() const { return _startAnimator.Get(); }
    engine::Animator* FinishAnimator() const { return _finishAnimator.Get(); }
    engine::Animator* FinishParentAnimator() const { return _finishParentAnimator.Get(); }
    engine::Transform* FinishAnimatorWalkTarget() const { return _finishAnimatorWalkTarget.Get(); }
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
