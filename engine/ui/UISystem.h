#pragma once
// Plugs the UI into the frame loop and the event system. Install is
// idempotent and installs input too:
//   Pointer phase   the UI raycaster (every enabled canvas) in the event system
//   Visuals phase   "ui.layout": root canvases sized for the screen and camera
//   Render          overlay pass "ui" (overlay canvases by SortingOrder),
//                   camera pass "ui" (camera-space and world-space canvases),
//                   overlay pass "ui.debug" (DebugGui labels, last)
//   EndOfFrame      "ui.debug": the frame's labels are dropped
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

class Canvas;
class Graphic;

// A canvas that sorts on its own, with the graphics it draws in order.
struct CanvasBatch {
    Canvas* Sorting = nullptr;
    std::vector<Graphic*> Graphics;
    // Each graphic's local-to-world matrix, worked out down the tree once.
    std::vector<Matrix4x4> Worlds;
};

class UISystem {
public:
    static void Install();
    static bool IsInstalled();

    // Every drawing canvas batch, in draw order within its render group
    // (overlay first by SortingOrder, then per camera).
    static void CollectBatches(std::vector<CanvasBatch>& out);
    // Sizes every root screen-space canvas (the visuals phase).
    static void UpdateLayout();

    // What the passes draw, on their own (tests and tools).
    static void BuildOverlay(DrawList& out);
    static void BuildCameraPass(Camera& camera, DrawList& out);
    static void BuildDebugLabels(DrawList& out);
};

} // namespace engine::ui
