#pragma once
// The overlay camera's view of the world at the overlays' depth. The
// floating bubbles and the key slots lay themselves out inside the rectangle
// it sees there; its state is class-wide so any code reaches it without a
// reference. The screen manager calls Initialize once; the screen fitting
// calls UpdateBorders after the render resolution changed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace UI::Overlays {

class Floating3DItemOverlayUIsHandler : public engine::Component {
public:
    // Copies the scene data into the class-wide state and measures the
    // rectangle; CurrentResolutionRatio keeps its value.
    void Initialize();
    // Measures the rectangle again and sets CurrentResolutionRatio.
    static void UpdateBorders();

    // The overlay camera's screen-to-world point; z is the distance in front of it.
    static engine::Vector3 ScreenPointToOverlayUIPoint(const engine::Vector3& screenPoint);
    // Shows or hides every floating overlay at once.
    static void SetActiveCurrentFloatingObject(bool active);

    static engine::Camera* OverlayCamera() { return _cameraStatic.Get(); }
    static engine::Transform* OverlaysParent() { return _overlaysParentStatic.Get(); }
    static engine::Vector3 CameraUp();

    // World points of viewport (0, 1), (1, 0) and (1, 0.5) at the overlay depth.
    static engine::Vector3 ViewportTopLeft() { return _viewportTopLeft; }
    static engine::Vector3 ViewportBottomRight() { return _viewportBottomRight; }
    static engine::Vector3 ViewportHalfBottomRight() { return _viewportHalfBottomRight; }
    static void SetViewportTopLeft(const engine::Vector3& v) { _viewportTopLeft = v; }
    static void SetViewportBottomRight(const engine::Vector3& v) { _viewportBottomRight = v; }
    static void SetViewportHalfBottomRight(const engine::Vector3& v) { _viewportHalfBottomRight = v; }
    static float CurrentResolutionRatio() { return _currentResolutionRatio; }
    static void SetCurrentResolutionRatio(float ratio) { _currentResolutionRatio = ratio; }
    static engine::Vector3 DefaultScale() { return _defaultScale; }
    static float ResStartWidth() { return _resStartWidth; }

    // As a fresh process has it.
    static void ResetStaticState();
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _overlaysParent;

private:
    static bool MeasureViewport();

    static inline engine::Ref<Floating3DItemOverlayUIsHandler> _owner;
    static inline engine::Ref<engine::Camera> _cameraStatic;
    static inline engine::Ref<engine::Transform> _overlaysParentStatic;
    static inline engine::Vector3 _viewportTopLeft;
    static inline engine::Vector3 _viewportBottomRight;
    static inline engine::Vector3 _viewportHalfBottomRight;
    static inline float _resStartWidth = 0.0f;
    static inline engine::Vector3 _defaultScale = engine::Vector3::One();
    static inline float _currentResolutionRatio = 1.0f;
};

} // namespace UI::Overlays
