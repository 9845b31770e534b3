#pragma once
// The dog behind the thief. Its follower parent keeps a fixed x and its own
// height and eases toward _zOffset behind the thief each frame; the dog
// model, a child of that parent, steps to the follower points' local z as
// the stumbles mount (points 1 to 3) and lunges to point 0 to attack.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class FollowerDogController : public engine::Component {
public:
    static constexpr const char* RunTrigger = "Run";
    static constexpr const char* StopTrigger = "Stop";
    static constexpr const char* AttackTrigger = "Attack";
    static constexpr const char* JumpTrigger = "Jump";
    static constexpr const char* LandTrigger = "Land";
    static constexpr float StepSeconds = 0.25f;
    static constexpr float AttackSeconds = 0.6f;
    static constexpr float AttackTriggerDelay = 0.3f;
    // The attack point and the three step points.
    static constexpr size_t RequiredFollowerPoints = 4;

    void Model_SetActive(bool value);
    void Follow_Start(engine::Transform* target);
    void Follow_Stop();
    void Follow_Update();
    // An index past the authored points is logged and clamped to the last one.
    void StepForward(int stepIndex);
    void Attack();

    bool IsFollowing() const { return _following; }

    void Update() override;

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Animator> _dogAnimator;
    engine::Ref<engine::Transform> _dogFollowerParent;
    engine::Ref<engine::Transform> _dogFollower;
    std::vector<engine::Ref<engine::Transform>> _followerPoints;
    engine::Ref<engine::Transform> _followerTarget;
    float _zOffset = 4.0f;
    float _lerpValue = 8.0f;
    float _fixedX = 0.0f;

private:
    void Trigger(const char* name);

    engine::Ref<engine::Transform> _followingCharacterTarget;
    engine::Vector3 _newPos;
    bool _following = false;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
