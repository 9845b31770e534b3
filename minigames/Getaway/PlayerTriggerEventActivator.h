#pragma once
// The relay on a trigger collider of the road (a traffic car, the finish
// line): what touches it decides which of its three data-bound events it
// raises: the player's car the first, a police car the second, a turn point
// the third (unless it is a self trigger, which turn points leave alone).
// With ActivateJustOnce, the first player or police touch is the only one.
// The bindings name their methods; a name the type registry cannot find on
// its target is logged when the relay wakes, so a broken template shows at
// load rather than on the road.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class PlayerTriggerEventActivator : public engine::Component, public engine::ITriggerHandler {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool Activated() const { return _activated; }
    // Every binding resolves to a registered method of a live target.
    bool BindingsResolve() const;

    engine::BoundEvent EventToActivate;
    engine::BoundEvent EventToActivate2;
    engine::BoundEvent EventToActivate3;

    // ---- Template data ----
    bool _selfTrigger = false;
    bool ActivateJustOnce = false;

private:
    bool _activated = false;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
