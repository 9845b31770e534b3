#pragma once
// On the dog; it ignores trigger contacts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {
class FollowerDogController;
}

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class DogTriggerBehaviour : public engine::Component {
public:
    engine::Ref<FollowerDogController> _dogController;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
