#pragma once
// A ball on the slab. A collected ball turns every plain ball it touches
// into a collected one: its renderer and trail take the collected material.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ContactHandlers2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <memory>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class Ball : public engine::Component, public engine::ICollisionHandler2D {
public:
    bool collected = false;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    std::shared_ptr<engine::Material> collectedDropMat;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override { Touch(collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { Touch(collision); }
    // Becomes collected (once): the look changes and the controller hears of it.
    void Collect();

private:
    void Touch(const engine::Collision2D& collision);
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
