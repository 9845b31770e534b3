#pragma once
// The hint band, gone once the thief first walks.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/Climb/Climb_Thief.h"

namespace heist::content::climb {

class ClimbHint : public engine::Component {
public:
    engine::Ref<Climb_Thief> _thief;
    void Update() override {
        auto* thief = _thief.Get();
        if (thief && thief->Status() != MoveStatus::Idle) GetGameObject()->SetActive(false);
    }
};

} // namespace heist::content::climb
