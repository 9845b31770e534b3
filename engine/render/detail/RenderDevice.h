#pragma once
// The back end behind the pipeline. The pipeline culls, sorts and records;
// a device only turns the result into pixels (or, for null, into nothing).
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderResult.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/DrawCollector.h"

#include <memory>
#include <vector>

namespace engine::detail {

struct LightData {
    Vector3 Direction;
    engine::Color Color; // times intensity
};

struct FrameLighting {
    std::vector<LightData> Lights; // the sun first when it lights
    Color Ambient;
    bool Fog = false;
    FogMode Mode = FogMode::Linear;
    Color FogColor;
    float FogStart = 0, FogEnd = 0, FogDensity = 0;
    const Material* Sky = nullptr;
    bool Shadows = false;
    Matrix4x4 ShadowViewProj;
    float ShadowStrength = 1;
    int ShadowResolution = 0;
};

struct CameraFrame {
    const CameraView* View = nullptr;
    CameraClearFlags Clear = CameraClearFlags::Skybox;
    Color Background;
    const std::vector<DrawItem>* Items = nullptr;
    const std::vector<DrawItem>* ShadowCasters = nullptr;
    const FrameGeometry* Geometry = nullptr;
    const FrameLighting* Lighting = nullptr;
    const DrawList* Pass = nullptr;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual bool IsNull() const = 0;
    // Clears the screen target (black) at this size.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void RenderCamera(const CameraFrame& frame) = 0;
    virtual void DrawOverlay(const DrawList& list, int width, int height) = 0;
    // Shows the frame (window) or finishes it.
    virtual void EndFrame() = 0;
    virtual Image Capture() = 0;
    virtual Image CaptureTexture(const RenderTexture& texture) = 0;
    // A mesh or texture is being freed.
    virtual void Forget(const void* resource) = 0;
    virtual void ReleaseRenderTexture(const RenderTexture& texture) = 0;
};

class NullDevice final : public RenderDevice {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void RenderCamera(const CameraFrame&) override {}
    void DrawOverlay(const DrawList&, int, int) override {}
    void EndFrame() override {}
    Image Capture() override { return {}; }
    Image CaptureTexture(const RenderTexture&) override { return {}; }
    void Forget(const void*) override {}
    void ReleaseRenderTexture(const RenderTexture&) override {}
};

// The GL device over an already current context; present swaps a window.
struct GlSurface {
    virtual ~GlSurface() = default;
    // Default framebuffer size for the window; 0x0 when offscreen.
    virtual void DrawableSize(int& w, int& h) = 0;
    virtual void Present() = 0;
};
std::unique_ptr<RenderDevice> CreateGlDevice(std::unique_ptr<GlSurface> surface, std::string& error);

// Contexts.
std::unique_ptr<GlSurface> CreateEglSurfaceless(std::string& error);
std::unique_ptr<GlSurface> CreateSdlWindow(int width, int height, std::string& error);

// The current device; null before Initialize.
RenderDevice* Device();

} // namespace engine::detail
