#pragma once
// Fits the orthographic camera to the screen's shape every frame: the whole
// radio stays in view from 3:4 to 9:19.5, with the top band free for the
// HUD and the bottom band for the banner.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace heist::content::spectrumfixer {

class SpectrumFixerCameraFit : public engine::Component {
public:
    // Half the height and half the width that must be seen, in world units.
    float HalfHeight = 6.0f;
    float HalfWidth = 3.1f;

    void Awake() override {
        _camera = GetComponent<engine::Camera>();
        Fit();
    }
    void LateUpdate() override { Fit(); }

    void Fit() {
        auto* camera = _camera.Get();
        if (!camera) return;
        float aspect = camera->Aspect();
        camera->OrthographicSize = aspect > 0.0f ? std::max(HalfHeight, HalfWidth / aspect) : HalfHeight;
    }

private:
    engine::Ref<engine::Camera> _camera;
};

} // namespace heist::content::spectrumfixer
