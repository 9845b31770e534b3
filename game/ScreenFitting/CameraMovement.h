#pragma once
// Widens or narrows an orthographic camera to the screen's aspect and the
// number of opened tiles: the size goes from 7 to 15 as
// (width / height) x tiles / 5 goes from 0 to 1, tweened over 0.2 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Camera;
}

class CameraMovement : public engine::Component {
public:
    static constexpr float MinSize = 7.0f;
    static constexpr float MaxSize = 15.0f;
    static constexpr float TweenSeconds = 0.2f;

    void Awake() override;
    // A new call replaces a size tween still running. Without a screen size
    // (no window yet) the size stays.
    void ChangeSize(float openedTileCount);
    // The size ChangeSize aims at on this screen.
    static float TargetSize(float openedTileCount, int screenWidth, int screenHeight);

private:
    engine::Ref<engine::Camera> _camera;
    engine::TweenHandle _sizeTween;
};
