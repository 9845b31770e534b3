#pragma once
// The root of a CableConnection level and the base of its two kinds (the
// car door and the box). It holds the level's camera, canvas and screen
// input, its render settings, the money it pays, the cable ends and the
// camera animator whose events ("StartFinished", "ContinueFinished",
// "FinishFinished") move the minigame from part to part. A kind's first
// part ends with FirstPartFinished, its closing clip with
// FinishAnimFinished; FinishFirstPart and FinishAll raise them by name,
// for scenes that bind them.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/CableConnection/CableConnectionCanvasInput.h"
#include "minigames/CableConnection/RopeController.h"

#include <string>
#include <vector>

namespace CableConnection {

class CableConnectionLevelData : public engine::Component {
public:
    engine::Event<> StartAnimFinished;
    engine::Event<> ContinueAnimFinished;
    engine::Event<> FinishAnimFinished;
    engine::Event<> FirstPartFinished;

    void Initialize();
    void StartCameraAnimation();
    void ContinueCameraAnimation();
    void FinishCameraAnimation();
    void FinishFirstPart() { FirstPartFinished.Raise(); }
    void FinishAll() { FinishAnimFinished.Raise(); }

    virtual void StartFirstPart() {}
    virtual void StartSecondPart() {}
    virtual void FinishFinishAnimation() {}

    CableConnectionCanvasInput* CanvasInput() const { return _canvasInput.Get(); }

    // ---- Scene data ----
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Light> DirectionalLight;
    int GainedScore = 0;
    engine::Color AmbientColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    bool UseCustomShadowDistance = false;
    float CustomShadowDistance = 30.0f;
    bool UseFog = false;
    engine::Color FogColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::FogMode FogMode = engine::FogMode::Linear;
    float FogStart = 0.0f;
    float FogEnd = 300.0f;
    float FogStrength = 0.01f;
    engine::Ref<CableConnectionCanvasInput> _canvasInput;
    std::vector<engine::Ref<RopeController>> RopeControllers;
    engine::Ref<engine::Animator> _cameraAnimator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _cameraAnimEventTriggerDetector;

private:
    void OnCameraAnimEvent(const std::string& name);
    void SetCameraTrigger(const char* name);
};

} // namespace CableConnection
