#pragma once
// On the crosshair: its sprite takes the target colour while it lies over a
// barrel and the normal one once it leaves it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/SpriteRenderer.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class TargetColorChanger : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void SetTargetColor();
    void SetNormalColor();

    // ---- Scene data ----
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Color _targetColor = engine::Color(1, 0.2f, 0.15f, 1);
    engine::Color _normalColor = engine::Color::White();
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
