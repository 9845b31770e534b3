#pragma once
// Content-side pieces of the office: the whole-screen hold area, the
// camera's framing at every phone shape, and the hint that leaves once the
// player has held.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "minigames/StealData/StealData_InputController.h"

#include <algorithm>

namespace heist::content::stealdata {

class StealDataTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

// An orthographic size that keeps the office whole, with bands free for the HUD and the banner.
class StealDataCameraFit : public engine::Component {
public:
    float HalfWidth = 2.9f;
    float HalfHeight = 3.2f;
    // Extra height above and below for the HUD and the banner, a share of the view.
    float Bands = 0.3f;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit() {
        auto* camera = GetComponent<engine::Camera>();
        if (!camera) return;
        float aspect = camera->Aspect();
        float half = HalfHeight / (1.0f - Bands);
        if (aspect > 0.0f) half = std::max(half, HalfWidth / aspect);
        camera->OrthographicSize = half;
    }
};

class StealDataHint : public engine::Component {
public:
    engine::Ref<StealData_InputController> Input;

    void Start() override {
        if (auto* input = Input.Get()) input->Tapping.Attach(this, &StealDataHint::OnHeld);
    }

private:
    void OnHeld() {
        if (auto* input = Input.Get()) input->Tapping.Detach(this, &StealDataHint::OnHeld);
        GetGameObject()->SetActive(false);
    }
};

} // namespace heist::content::stealdata
