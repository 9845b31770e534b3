#pragma once
// One pin. While enabled, each frame it measures d, how far the pin body
// stands from its sweet point along the pin axis, and:
//  - pulses a transient haptic while a finger holds the pick, the faster
//    the nearer (an interval of clamp(scale x d, 0.05, 0.9) seconds);
//  - turns its colour's green up toward the sweet point;
//  - counts the time spent within the tolerance; leaving the band starts
//    the count again, and once it passes 0.25 s the pin is set: it stops,
//    raises PinUnlocked, leaves its top part with the lock and plays Success.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/LockPick/LockPickController.h"
#include "minigames/LockPick/LockPickVariant.h"

#include <memory>

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class PinBehaviour : public engine::Component {
public:
    static constexpr float HoldSeconds = 0.25f;
    static constexpr float MinPulseSeconds = 0.05f;
    static constexpr float MaxPulseSeconds = 0.9f;

    PinBehaviour() : PinBehaviour(LockPickVariant::PinTumbler()) {}

    void Start() override;
    void Update() override;

    void Set(bool value) { _enabled = value; }
    bool IsEnabled() const { return _enabled; }
    void ResetTimer() { _timer = 0.0f; }
    void AssignToParent();

    // The pin body's local coordinate on the pin axis now.
    float PinCoordinate() const;
    // How far it stands from the sweet point.
    float Distance() const;
    bool IsFinished() const { return _finished; }
    float HeldSeconds() const { return _timer; }
    float InitialYPosition() const { return _initialYPosition; }
    const LockPickVariant& Variant() const { return _variant; }

    engine::Event<> PinUnlocked;

    // ---- Template data ----
    engine::Ref<engine::Transform> _lockParent;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<LockPickController> _lockPickController;
    bool _enabled = false;
    engine::Ref<engine::GameObject> Spring;
    engine::Ref<engine::GameObject> Pin;
    engine::Ref<engine::GameObject> Top;
    // The pin's rest coordinate and the spring's rest z scale.
    float TargetYPosition = 0.0f;
    float TargetZScale = 1.0f;
    float SweetPoint = 0.0f;

protected:
    explicit PinBehaviour(const LockPickVariant& variant) : _variant(variant) {}

private:
    engine::Transform* Body() const;
    void Pulse(float d);
    void Tint(float d);

    const LockPickVariant& _variant;
    float _initialYPosition = 0.0f;
    float _timer = 0.0f;
    bool _finished = false;
    float _elapsed = 0.0f;
    std::shared_ptr<engine::Material> _material;
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
