#pragma once
// One loose loot item. It reports itself through OnCollected when it
// touches a collider tagged "Finish" (a collision or a trigger), and the
// bin marks it Magneted once caught, so it is never caught again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/physics3d/Rigidbody.h"

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {

class Collectibles : public engine::Component,
                     public engine::ICollisionHandler,
                     public engine::ITriggerHandler {
public:
    static constexpr const char* FinishTag = "Finish";

    // Takes the body of its own object.
    void Initialize();
    // Every constraint off and dynamic: it drops into the bin.
    void ActivateRigidbody();
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    // The item a collider belongs to: on its own object, else on its body's.
    static Collectibles* Of(engine::Collider* collider);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool Magneted = false;
    engine::Event<Collectibles*> OnCollected;

private:
    void TouchedBy(engine::GameObject* other);

    engine::Ref<engine::Rigidbody> _rigidbody;
};

} // namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts
