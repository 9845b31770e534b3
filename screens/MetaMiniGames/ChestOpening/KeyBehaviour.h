#pragma once
// One of the player's keys in the chest room.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

class KeyBehaviour : public engine::Component {
public:
    static constexpr std::string_view UseTrigger = "Use";
    static constexpr std::string_view ResetTrigger = "Reset";

    bool IsUsed() const { return _isUsed; }
    void UseKey();
    void ResetKey();

    // Scene data.
    engine::Ref<engine::Animator> _animator;

private:
    void Fire(std::string_view trigger);
    bool _isUsed = false;
};

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
