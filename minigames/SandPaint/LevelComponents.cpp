/*
 * Small components that work independently of one another: they drive tweens on their own object
 * or material, set up a paintable's slot, switch a child object or tally particle collisions.
 * References are checked before use, so an unset one leaves that component idle.
 */
#include "minigames/SandPaint/LevelComponents.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace MiniGame::SandPaint::Scripts {

using engine::Ref;

void GuideSticker::Awake() {
    auto* renderer = Renderer.Get();
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    if (renderer) {
        _material = renderer->Material();
        // Read once, before any blink has changed the material, so that later blinks have the true
        // colour to start from.
        if (_material) _startColor = _material->Color();
    }
    GetGameObject()->SetActive(_firstRun);
}

void GuideSticker::OnEnable() {
    if (!_material) return;
    // Showing the guide again during a blink would otherwise leave two tweens writing one
    // material.
    engine::Tween::Cancel(Ref<engine::Object>(GetGameObject()));
    // The setter captures this shared pointer rather than the component, which keeps the material
    // alive as long as the tween holds it.
    auto material = _material;
    engine::Tween::Value(Ref<engine::Object>(GetGameObject()), _startColor, BlinkColor, BlinkLegSeconds,
                         [material](const engine::Color& c) { material->SetColor(c); })
        .SetLoopPingPong(2);
}

void SelectionButton::OnSelected() {
    engine::Tween::Scale(Ref<engine::Transform>(GetTransform()), engine::Vector3::One() * SelectedScale,
                         0.25f)
        .SetEase(engine::Ease::OutBack);
}

void PaintableTextureHandler::Start() {
    if (auto* paintable = _paintableTexture.Get()) {
        paintable->MaterialIndex = 1;
        paintable->TextureProperty = "_MainTex";
    }
}

void TubeController::Start() {
    Ref<engine::Transform> t(GetTransform());
    engine::Tween::MoveY(t, TargetY, LegSeconds).SetLoopPingPong(0);
    engine::Tween::MoveZ(t, TargetZ, LegSeconds).SetLoopPingPong(0);
}

void ColorTubeHandler::SetState(bool active) {
    if (auto* inner = _innerTube.Get()) inner->SetActive(active);
}

void SandParticleSystemBehaviour::Start() {
    if (!_system) _system = GetComponent<engine::ParticleSystem>();
}

void SandParticleSystemBehaviour::OnParticleCollision(engine::GameObject* other) {
    auto* system = _system.Get();
    if (!system || !other) return;
    // The list is reused between calls and holds the events of the latest collision only.
    CollisionEvents.clear();
    system->GetCollisionEvents(other, CollisionEvents);
    for (size_t i = 0; i < CollisionEvents.size(); ++i) {
        if (_skip <= 0) continue;
        // With _skip at 2 the counter runs 1, 2, 0 and round again; with _skip at 0 or less it is
        // left alone.
        if (++_skipCounter > _skip) _skipCounter = 0;
    }
}

} // namespace MiniGame::SandPaint::Scripts
