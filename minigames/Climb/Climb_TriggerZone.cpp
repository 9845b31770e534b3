/*
 * Raises a data-bound event when the climbing thief enters a trigger. All checks share Resolves,
 * which asks the type registry whether a binding's live target has the named method. Awake only
 * reports broken bindings, while BindingsResolve and Binds answer the same question for callers.
 */
#include "minigames/Climb/Climb_TriggerZone.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics3d/Collider.h"
#include "minigames/Climb/Climb_Thief.h"

namespace {
// False when the target is gone, its type is not registered or the type has no method of that
// name.
bool Resolves(const engine::BoundListener& l) {
    engine::Object* target = l.Target.Get();
    if (!target) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*target);
    return type && type->FindMethod(l.Method);
}
} // namespace

// A zone with no listeners also counts as resolved.
bool Climb_TriggerZone::BindingsResolve() const {
    for (auto& l : OnThiefEntered.Listeners)
        if (!Resolves(l)) return false;
    return true;
}

// A matching name is not enough: a binding that does not resolve is passed over and the search
// goes on.
bool Climb_TriggerZone::Binds(std::string_view method) const {
    for (auto& l : OnThiefEntered.Listeners)
        if (l.Method == method && Resolves(l)) return true;
    return false;
}

void Climb_TriggerZone::Awake() {
    for (auto& l : OnThiefEntered.Listeners)
        if (!Resolves(l))
            engine::Log::Error(
                "Climb_TriggerZone on {0}: the binding to {1} finds no such method on a live target",
                GetGameObject()->Name, l.Method);
}

// The thief is looked up through the parents, so a collider on one of his child objects counts as
// him. There is no latch: each entry raises the event again.
void Climb_TriggerZone::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (go && go->GetComponentInParent<Climb_Thief>()) OnThiefEntered.Invoke();
}
