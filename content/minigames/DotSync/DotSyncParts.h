#pragma once
// Small content-side components of DotSync's templates: which authored
// level a built level is, the screen's touch area, the camera's framing on
// every phone shape, and the hint that leaves at the first swipe.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "minigames/DotSync/DotSyncInput.h"

#include <algorithm>
#include <cmath>

namespace heist::content::dotsync {

// Carries no behaviour: tools that play a level by script find its solution through it.
class DotSyncLevelTag : public engine::Component {
public:
    // Into Levels().
    int LevelIndex = 0;
};

// A UI raycast target that draws nothing: the whole screen takes the swipe.
class DotSyncTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

// Widens the view so the board's frame shows whole at the camera's aspect.
class DotSyncCameraFit : public engine::Component {
public:
    // The board plate's near corners, seen from the rest distance.
    float FrameHalfWidth = 1.85f;
    float FrameHalfHeight = 2.3f;
    // From the camera to the board at rest (the flight in does not change the framing).
    float Distance = 6.25f;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit() {
        auto* camera = GetComponent<engine::Camera>();
        if (!camera) return;
        float aspect = camera->Aspect();
        float half = aspect > 0.0f ? std::max(FrameHalfHeight, FrameHalfWidth / aspect) : FrameHalfHeight;
        camera->FieldOfView = 2.0f * std::atan(half / Distance) * engine::Mathf::Rad2Deg;
    }
};

// The line that says what to do; gone once the player has swiped.
class DotSyncHint : public engine::Component {
public:
    engine::Ref<DotSync::DotSyncInput> Input;

    void Start() override {
        if (auto* input = Input.Get()) input->Swiped.Attach(this, &DotSyncHint::OnSwiped);
    }

private:
    void OnSwiped(DotSync::Direction) {
        if (auto* input = Input.Get()) input->Swiped.Detach(this, &DotSyncHint::OnSwiped);
        GetGameObject()->SetActive(false);
    }
};

} // namespace heist::content::dotsync
