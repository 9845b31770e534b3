#pragma once
// On the thief: the first trigger kind found on what he touches (finish,
// obstacle, pass, tutorial point, collectible, in that order) reports to
// the run controller, once per trigger. Leaving a tutorial point stops its
// tutorial, whether or not its entry counted.
#include "engine/core/Component.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {
class DogEscapeController;
}

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class CharacterTriggerBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    DogEscapeController* _controller() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
