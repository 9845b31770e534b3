/*
 * Turns a tile count and the screen's aspect into an orthographic size and tweens the camera to
 * it. Awake looks up the camera that ChangeSize needs; TargetSize is the arithmetic alone and uses
 * no state.
 */
#include "game/ScreenFitting/CameraMovement.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

void CameraMovement::Awake() {
    _camera = GetComponent<engine::Camera>();
}

float CameraMovement::TargetSize(float openedTileCount, int screenWidth, int screenHeight) {
    // A 1080 x 1920 screen with 5 tiles gives t = 0.5625 and a size of 7 + 8 x 0.5625 = 11.5.
    float t = float(screenWidth) / float(screenHeight) * openedTileCount / 5.0f;
    // A zero height makes t infinite or NaN, and clamp would let NaN through, so such a value ends
    // at MinSize.
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    return MinSize + (MaxSize - MinSize) * t;
}

void CameraMovement::ChangeSize(float openedTileCount) {
    auto* camera = _camera.Get();
    if (!camera) {
        engine::Log::Error("CameraMovement: no camera on {0}", GetGameObject()->Name);
        return;
    }
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w <= 0 || h <= 0) {
        engine::Log::Warning("CameraMovement: the screen has no size yet; the camera size stays");
        return;
    }
    float target = TargetSize(openedTileCount, w, h);
    // The old tween goes first, or two would write the size at once. The new one starts from the
    // current size, so the view does not jump.
    engine::Tween::Cancel(_sizeTween.Id());
    engine::Ref<engine::Camera> cam(camera);
    _sizeTween = engine::Tween::Value(engine::Ref<engine::Object>(this), camera->OrthographicSize, target,
                                      TweenSeconds, [cam](float v) {
                                          if (auto* c = cam.Get()) c->OrthographicSize = v;
                                      });
}
