#pragma once
// One PIN button. A finger coming over it tints it light (the tint stays);
// a click raises OnClick(ID), darkens it and knocks.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class NumberIdentifier : public engine::Component,
                         public engine::IPointerEnter,
                         public engine::IPointerClick {
public:
    static constexpr engine::Color HoverColor{1, 1, 1, 0.42f};
    static constexpr engine::Color PressedColor{0, 0, 0, 0.42f};

    void Awake() override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    void Reset() { _queued = false; }
    void SetColliderEnabled(bool enabled);
    bool IsQueued() const { return _queued; }

    int ID = 0;
    engine::Event<int> OnFingerEnter;
    engine::Event<int> OnClick;

    // ---- Template data ----
    engine::Ref<engine::SpriteRenderer> _button;
    engine::Ref<engine::Collider2D> _collider;

private:
    bool _queued = false;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
