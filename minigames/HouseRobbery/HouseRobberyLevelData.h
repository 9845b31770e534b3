#pragma once
// The root of a room template: its valuables, in the order they are set up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace HouseRobbery {

class HouseRobberyCollectible;

class HouseRobberyLevelData : public engine::Component {
public:
    std::vector<engine::Ref<HouseRobberyCollectible>> Collectibles;
};

} // namespace HouseRobbery
