#pragma once
// One tool of a tool set: the picture on its button and the scene objects
// that make it up in the level.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace GameMechBehaviours::RewardedObject {

struct RewardedObject {
    std::shared_ptr<engine::Sprite> Icon;
    std::vector<engine::Ref<engine::Transform>> ObjectPieces;
};

} // namespace GameMechBehaviours::RewardedObject
