#pragma once
// Two things live here. The static half runs the back end: Initialize picks
// window, offscreen or null at start-up, RenderFrame draws all cameras and
// the overlay (the Render phase calls it), CaptureFrame reads the picture.
// The component half is the base of everything drawn in the scene (mesh,
// sprite, line, trail, particle and text renderers): materials, shadow
// flags and culling bounds.
//
// A renderer draws for a camera when it is enabled, its object is active
// and not being destroyed, its layer is in the camera's CullingMask and its
// bounds meet the camera's view volume.
//
// Materials: SharedMaterial(s) are the assets as assigned; editing them
// edits every user. Material()/Materials() copy the shared ones into
// per-renderer instances at the first access (freed with the renderer);
// from then on both accessors return the instances.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRecord.h"
#include "engine/render/RenderResult.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
namespace detail {
class DrawCollector;
class RenderPipeline;
} // namespace detail

class Renderer : public Component {
public:
    // ---- The back end ----
    // Starts a back end with this render size (Window: the window's size in
    // points, 0 for the 720x1280 portrait default, scaled to fit the desktop).
    // A running one is shut down first. On failure nothing runs and the
    // reason is returned.
    static RenderResult Initialize(RenderBackend backend, int width = 0, int height = 0);
    static void Shutdown();
    static bool IsInitialized();
    static RenderBackend Backend();

    // One frame: target-texture cameras, screen cameras by depth, camera
    // passes, overlay passes, then present. The Render phase hook calls it.
    static void RenderFrame();
    // The last rendered frame, top-down RGBA8. Empty on the null back end.
    static Image CaptureFrame();
    // A render texture's pixels, top-down. Empty on the null back end or
    // before anything rendered into it.
    static Image CaptureTexture(const RenderTexture& texture);
    // Writes the last frame to a PNG (rendering one first if none was drawn).
    // The null back end has no pixels: that is an error.
    static RenderResult Screenshot(const std::string& path);

    // Camera renders since the current frame began (or since the last frame,
    // between frames), including Camera::Render calls.
    static const std::vector<RenderRecord>& Records();
    // Frames drawn since Initialize.
    static int FramesRendered();

    // Screen-space passes run after every camera, in order (lower first;
    // the same name replaces). Coordinates are Screen pixels, origin bottom left.
    static void AddOverlayPass(std::string name, std::function<void(DrawList&)> fill, int order = 0);
    static void RemoveOverlayPass(const std::string& name);
    // World-space passes run after each camera's scene, with that camera.
    static void AddCameraPass(std::string name, std::function<void(Camera&, DrawList&)> fill, int order = 0);
    static void RemoveCameraPass(const std::string& name);

    // ---- The component ----
    Renderer();
    ~Renderer() override;

    const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return _materials; }
    std::shared_ptr<engine::Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials);
    // Instances on first access (the kind's default is copied when none is set).
    std::shared_ptr<engine::Material> Material();
    std::vector<std::shared_ptr<engine::Material>> Materials();
    // Sets the renderer's own material(s): no copy is made later.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials);

    bool CastShadows = true;
    bool ReceiveShadows = true;
    // Accepted for game data; they change nothing here.
    bool UseLightProbes = false;
    int ReflectionProbeUsage = 0;
    int MotionVectorGenerationMode = 0;
    // Transparent draws sort by this first, then far to near.
    int SortingOrder = 0;

    // World-space box used for culling.
    virtual Bounds WorldBounds() const = 0;
    // Enabled, on an active object, not being destroyed.
    bool ShouldDraw() const;
    // Drawn by some camera in the last frame rendered.
    bool IsVisible() const;
    uint64_t CreationIndex() const { return _creation; }

protected:
    friend class detail::RenderPipeline;
    // Adds this renderer's draws for the camera being rendered.
    virtual void Collect(detail::DrawCollector& out) = 0;
    // Something to draw at all (a mesh with triangles, a sprite, two points...):
    // the same answer on every back end, so records agree.
    virtual bool HasContent() const { return true; }
    // The material used where none is set.
    virtual MaterialKind DefaultMaterialKind() const { return MaterialKind::Lit; }
    // The material for slot i: the set one, else the kind's default.
    const engine::Material& MaterialAt(size_t slot) const;

private:
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<bool> _owned;
    uint64_t _creation;
    int _visibleFrame = -1;
};

} // namespace engine
