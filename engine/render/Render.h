#pragma once
// Plugs rendering into the frame loop. Install is idempotent:
//   Platform phase  "render.window"    Window::PollEvents (window back end only)
//   Visuals phase   "render.visuals"   particle systems, then trails
//   Render phase    "render.frame"     Renderer::RenderFrame
// The app calls it once after Renderer::Initialize; tests may too.
namespace engine {

class Render {
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // The visuals-phase work on its own (tests that step it by hand).
    static void RunVisuals();
    // Render settings, quality and the particle streams back to defaults.
    static void ResetSettings();
};

} // namespace engine
