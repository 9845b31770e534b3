#pragma once
// The root of a UI tree. A canvas on a RectTransform object draws the
// graphics below it, in hierarchy order (later siblings on top).
//   ScreenSpaceOverlay  over every camera, in screen pixels divided by the scale
//   ScreenSpaceCamera   on a plane PlaneDistance in front of WorldCamera,
//                       filling its view (without a camera: as overlay)
//   WorldSpace          a rect in the world; WorldCamera (else the main
//                       camera) is the one pointer events use
// A nested canvas draws and sorts with its parent's unless it sets
// OverrideSorting; it always takes the root's render mode and scale.
// A disabled canvas neither draws nor is hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    ~Canvas() override;
    ui::RenderMode RenderMode = ui::RenderMode::ScreenSpaceOverlay;
    Ref<Camera> WorldCamera;
    float PlaneDistance = 100.0f;
    int SortingOrder = 0;
    bool OverrideSorting = false;

    RectTransform* GetRectTransform() const;
    bool IsRootCanvas() const;
    // The top canvas of this one's tree (itself when root).
    Canvas* RootCanvas() const;
    // The canvas whose SortingOrder this one draws with.
    const Canvas* SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas()->SortingOrder; }
    ui::RenderMode EffectiveRenderMode() const;
    // Screen pixels per canvas unit (the root's CanvasScaler; 1 without one).
    float ScaleFactor() const;
    // The camera pointer rays come from: none for overlay.
    Camera* EventCamera() const;

    // Sizes and places a root screen-space canvas for the current screen and
    // camera. Pointer raycasts, the visuals phase and drawing call it; code
    // that reads layout before a frame may too.
    void UpdateRootLayout();

    // Enabled canvases on active objects, in enabling order.
    static const std::vector<Canvas*>& Active();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine::ui
