#pragma once
// The front end shared by every back end: which cameras render in what
// order, what each one sees (culling), the records, the draw lists and
// their order, lights and shadows; the device turns the result into pixels.
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRecord.h"
#include "engine/render/RenderResult.h"
#include "engine/render/detail/DrawCollector.h"
#include "engine/render/detail/RenderDevice.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

// Planes (normals inward) of the volume -w <= x, y, z <= w of a GL view-projection.
std::array<Plane, 6> FrustumFromMatrix(const Matrix4x4& viewProj);
bool BoundsInFrustum(const Bounds& b, const std::array<Plane, 6>& planes);
// The box around a local box moved by an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

class RenderPipeline {
public:
    RenderResult Initialize(RenderBackend backend, int width, int height);
    void Shutdown();
    bool IsInitialized() const { return _device != nullptr; }
    RenderBackend Backend() const { return _backend; }
    RenderDevice* Device() const { return _device.get(); }

    void RenderFrame();
    void RenderImmediate(Camera& camera);
    Camera* Current() const { return _current; }
    const std::vector<RenderRecord>& Records() const { return _records; }
    int FramesRendered() const { return _framesRendered; }
    int FrameIndex() const { return _frameIndex; }

    void AddOverlayPass(std::string name, std::function<void(DrawList&)> fill, int order);
    void RemoveOverlayPass(const std::string& name);
    void AddCameraPass(std::string name, std::function<void(Camera&, DrawList&)> fill, int order);
    void RemoveCameraPass(const std::string& name);

    // The CPU half of a camera render without a device: culling, collecting,
    // sorting and shadow fitting. Returns the number of draw items.
    size_t PrepareCamera(Camera& camera);
    // The cameras of a frame in render order.
    std::vector<Camera*> FrameCameras() const;

private:
    template <class F> struct Pass {
        std::string Name;
        F Fill;
        int Order;
        uint64_t Seq;
    };
    void RenderCamera(Camera& camera, bool immediate);
    void BuildView(Camera& camera, CameraView& view) const;
    void GatherLighting(const CameraView& view, RenderRecord& record);
    void Cull(const CameraView& view);
    void CollectAndSort(const CameraView& view);
    void FitShadows(const CameraView& view, const Light& sun);

    RenderBackend _backend = RenderBackend::Null;
    std::unique_ptr<RenderDevice> _device;
    std::vector<RenderRecord> _records;
    Camera* _current = nullptr;
    int _frameIndex = 0;
    int _framesRendered = 0;
    int _depth = 0;
    std::vector<Pass<std::function<void(DrawList&)>>> _overlayPasses;
    std::vector<Pass<std::function<void(Camera&, DrawList&)>>> _cameraPasses;
    uint64_t _passSeq = 0;

    // Scratch reused between cameras.
    struct Candidate {
        Renderer* R;
        float Distance;
    };
    std::vector<Candidate> _visible;
    std::vector<DrawItem> _items;
    std::vector<DrawItem> _casters;
    FrameGeometry _geometry;
    FrameLighting _lighting;
    DrawList _pass;
    bool _warnedNotStarted = false;
};

RenderPipeline& Pipeline();

} // namespace engine::detail
