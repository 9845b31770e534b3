#pragma once
// The small components of a SandPaint level: the area guide that blinks
// green when shown, the colour button's tint image, the paintable's slot,
// the tube's bob, the tube's inner model switch and the scene-bound no-ops.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace MiniGame::SandPaint::Scripts {

class GuideSticker : public engine::Component {
public:
    static constexpr float BlinkLegSeconds = 0.35f;
    static inline const engine::Color BlinkColor{0.05f, 1.0f, 0.0f, 1.0f};

    engine::Ref<engine::MeshRenderer> Renderer;
    bool _firstRun = false;

    const std::shared_ptr<engine::Material>& OwnMaterial() const { return _material; }
    engine::Color StartColor() const { return _startColor; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<engine::Material> _material;
    engine::Color _startColor = engine::Color::White();
};

class SelectionButton : public engine::Component {
public:
    static constexpr float SelectedScale = 0.8f;
    engine::Ref<engine::ui::Image> TubeImage;
    void OnSelected();
};

class PaintableTextureHandler : public engine::Component {
public:
    engine::Ref<engine::PaintableTexture> _paintableTexture;

protected:
    void Start() override;
};

// Bobs its object there and back for good, towards the authored world y and z.
class TubeController : public engine::Component {
public:
    static constexpr float LegSeconds = 0.15f;
    float TargetY = 0.59f;
    float TargetZ = 3.767f;

protected:
    void Start() override;
};

class StickerBendManager : public engine::Component {
public:
    void BendSticker() {}
};

class ColorTubeHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> _innerTube;
    engine::GameObject* InnerTube() const { return _innerTube.Get(); }
    void SetState(bool active);
};

// Counts the collisions of its sand, skipping as authored; paints nothing itself.
class SandParticleSystemBehaviour : public engine::Component, public engine::ParticleCollisionHandler {
public:
    struct CollideWith {
        int Layer = 0;
    };
    struct CollideWithout {
        std::vector<int> Layers;
    };
    int _layerMask = -1;
    CollideWith _collideWith;
    CollideWithout _collideWithout;
    int _skip = 0;
    int _skipCounter = 0;
    std::vector<engine::ParticleCollisionEvent> CollisionEvents;

    int LayerMask() const { return _layerMask; }
    void SetLayerMask(int mask) { _layerMask = mask; }
    int Skip() const { return _skip; }
    void SetSkip(int skip) { _skip = skip; }

    void OnParticleCollision(engine::GameObject* other) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::ParticleSystem> _system;
};

class ParticleCollisionHandler : public engine::Component {};

struct ConditionContainer {
    engine::Ref<Scripts::ChangeCounterBehaviour> ChangeCounterBehaviour;
    std::function<void()> OnPaintingEnd;
};

class PaintingConditionHandler : public engine::Component {
public:
    std::vector<ConditionContainer> _conditionContainers;
};

} // namespace MiniGame::SandPaint::Scripts
