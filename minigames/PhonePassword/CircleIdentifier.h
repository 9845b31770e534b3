#pragma once
// One circle of the pattern grid. The first time a finger comes over it in
// an attempt it raises OnFingerEnter(ID), turns green and knocks softly;
// later entries raise nothing until the attempt is reset. A finger lifted
// over it raises OnFingerUp.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class CircleIdentifier : public engine::Component, public engine::IPointerEnter, public engine::IPointerUp {
public:
    static constexpr engine::Color Green{0.2f, 0.9f, 0.35f, 1.0f};
    static constexpr float HapticIntensity = 1.0f;
    static constexpr float HapticSharpness = 0.43f;

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // Back to a fresh attempt: white and not entered.
    void ResetCircle();
    void SetColliderEnabled(bool enabled);
    bool IsQueued() const { return _queued; }

    int ID = 0;
    engine::Event<int> OnFingerEnter;
    engine::Event<> OnFingerUp;

    // ---- Template data ----
    engine::Ref<engine::SpriteRenderer> _inner;
    engine::Ref<engine::SpriteRenderer> _outer;
    engine::Ref<engine::Collider2D> _collider;

private:
    void Paint(const engine::Color& color);
    bool _queued = false;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
