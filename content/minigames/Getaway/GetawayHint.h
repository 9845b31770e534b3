#pragma once
// The band that says how to steer: up while the car gets going, gone at the
// first sideways drag the player makes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "game/Input/DragInputHandler.h"

namespace heist::content::getaway {

class GetawayHint : public engine::Component {
public:
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> Input;

    void Start() override;
    void OnDestroy() override;

private:
    void OnDrag(const engine::PointerEventData& data);
};

} // namespace heist::content::getaway
