#pragma once
// A zone of the scene the climbing thief can touch (the last beam's hang
// point, a live wire): when his sensor enters it, it raises its data-bound
// event (the minigame's WinGame or FailGame). A binding its target cannot
// answer is logged when the zone wakes, so a broken level shows at load.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/ContactHandlers.h"

class Climb_TriggerZone : public engine::Component, public engine::ITriggerHandler {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Every binding names a registered method of a live target.
    bool BindingsResolve() const;
    // The zone calls this method of its bindings' targets.
    bool Binds(std::string_view method) const;

    engine::BoundEvent OnThiefEntered;
};
