#pragma once
// An obstacle, a coin or the finish line on the wall. A touched coin plays
// its "Coin" clip and shows its sparkle every time; a touched obstacle
// plays "Die".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/RopeDrop/CollisionTypes.h"

namespace RopeDrop {

class RopeDropCollision : public engine::Component {
public:
    void OnHit();

    // ---- Scene data ----
    CollisionTypes CollisionType = CollisionTypes::Die;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _particleSystem;
};

} // namespace RopeDrop
