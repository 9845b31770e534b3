#pragma once
// Re-raises the physics trigger and collision callbacks of its object as
// instance events, for code that lives on another object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics3d/ContactHandlers.h"

namespace Utilities {

class CollisionDetector : public engine::Component,
                          public engine::ITriggerHandler,
                          public engine::ICollisionHandler {
public:
    engine::Event<engine::Collider*> TriggerEntered;
    engine::Event<engine::Collider*> TriggerStayed;
    engine::Event<engine::Collider*> TriggerExited;
    engine::Event<const engine::Collision&> CollisionEntered;
    engine::Event<const engine::Collision&> CollisionStayed;
    engine::Event<const engine::Collision&> CollisionExited;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

} // namespace Utilities
