#pragma once
// A draggable limb. While Enabled, a drag on its handle moves its IK target
// 0.01 local units per screen pixel in its plane (x-y, or x-z when not
// IsHorizontal); past a bound the target is pulled back by
// clamp01(frame time x 50) at each drag event. Its checkers tell it when it
// sits in a death zone (warning colour, the handle's "WillFail" pulse) and
// when it has reached a safe zone (correct colour, OnSafeReached).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/DodgeThief/LevelType.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefBodyLaserChecker;

class DodgeThiefBodyPartBehaviour : public engine::Component, public engine::IDrag {
public:
    static constexpr const char* WillFailParameter = "WillFail";
    static constexpr float UnitsPerPixel = 0.01f;
    static constexpr float PullBackRate = 50.0f;
    static constexpr float GrowSeconds = 0.05f;
    static constexpr float ShrinkSeconds = 0.1f;

    // Where a drag of `delta` pixels puts a target at local `p`, `dt` the scaled frame time.
    static engine::Vector3 DraggedPosition(const engine::Vector3& p, const engine::Vector2& delta,
                                           bool horizontal, float minX, float maxX, float minY, float maxY,
                                           float dt);

    void Initialize();
    void HandleRegisters(bool isRegistering);
    void ResetSafety(bool isTrue);
    void ChangeMaterial(bool isGreen);
    void SetActivation(bool isActive);
    void OnDrag(const engine::PointerEventData& eventData) override;

    // ---- Template data ----
    engine::Ref<engine::Transform> _target;
    float _minX = -1.0f, _maxX = 1.0f, _minY = -1.0f, _maxY = 1.0f;
    std::vector<engine::Ref<DodgeThiefBodyLaserChecker>> _laserCheckers;
    bool IsHorizontal = true;
    engine::Ref<engine::GameObject> ConrolPoint;
    engine::Color _correctColor = engine::Color(0.2f, 0.85f, 0.3f, 1.0f);
    engine::Color _warningColor = engine::Color(0.95f, 0.2f, 0.15f, 1.0f);
    LevelType _levelType = LevelType::Horizontal;

    // ---- Run state ----
    bool IsSafe = true;
    // The handle takes drags (hides Component::Enabled on purpose: the name is the game's).
    bool Enabled = false;
    engine::Vector3 _targetPos;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    engine::Ref<engine::Animator> _animator;

    engine::Event<> OnSafeReached;

private:
    void OnLaserCheckSafe();
    void Paint(const engine::Color& color);
    void ScaleHandle(float to, float seconds, bool enableAtEnd);
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
