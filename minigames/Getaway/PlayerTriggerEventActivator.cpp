/*
 * Turns a touch on a trigger collider into one of three data-bound events, picked by the marker
 * component on the object that touched it. Awake checks the bindings once and reports broken ones,
 * and BindingsResolve gives the same verdict as a bool; both rely on Resolves.
 */
#include "minigames/Getaway/PlayerTriggerEventActivator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics3d/Collider.h"
#include "minigames/Getaway/TriggerMarkers.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

namespace {
// A binding counts as broken if its target is gone, the target's type is unregistered, or that
// type lists no method of this name.
bool Resolves(const engine::BoundListener& l) {
    engine::Object* target = l.Target.Get();
    if (!target) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*target);
    return type && type->FindMethod(l.Method);
}
} // namespace

// Events without listeners pass, so a relay with nothing bound returns true.
bool PlayerTriggerEventActivator::BindingsResolve() const {
    for (const engine::BoundEvent* e : {&EventToActivate, &EventToActivate2, &EventToActivate3})
        for (auto& l : e->Listeners)
            if (!Resolves(l)) return false;
    return true;
}

// Broken bindings are only logged; the relay stays active and its other listeners remain in use.
void PlayerTriggerEventActivator::Awake() {
    for (const engine::BoundEvent* e : {&EventToActivate, &EventToActivate2, &EventToActivate3})
        for (auto& l : e->Listeners)
            if (!Resolves(l))
                engine::Log::Error("PlayerTriggerEventActivator on {0}: the binding to {1} finds no such "
                                   "method on a live target",
                                   GetGameObject()->Name, l.Method);
}

void PlayerTriggerEventActivator::OnTriggerEnter(engine::Collider* other) {
    if (ActivateJustOnce && _activated) return;
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go) return;
    // The order matters for an object with several markers: player wins over police, and police
    // over turn point.
    if (go->GetComponent<PlayerTrigger>()) {
        // Set before Invoke, so a touch caused by a listener already finds the relay used.
        _activated = true;
        EventToActivate.Invoke();
    } else if (go->GetComponent<PoliceTrigger>()) {
        _activated = true;
        EventToActivate2.Invoke();
    } else if (go->GetComponent<CarTurnTrigger>() && !_selfTrigger) {
        // _activated is left alone, so a turn point does not use up a one-time relay. Once a
        // player or police touch has, turn points are ignored too.
        EventToActivate3.Invoke();
    }
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
