/*
 * Drives a frame from live scene objects to draw commands for a RenderDevice, and leaves a
 * RenderRecord behind for each camera it renders. For every camera the path is fixed: build the
 * view, gather lighting, cull renderers, collect and sort draw items, fit the sun's shadow map,
 * then hand pointers to the results to the device. The steps pass data through shared members such
 * as _visible, _items, _geometry, _casters and _lighting, which each camera overwrites, so their
 * order matters and camera renders must not nest. With a null device the work stops after culling,
 * yet the records are still filled.
 */
#include "engine/render/detail/RenderPipeline.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/ScreenAccess.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Gives the pipeline write access to the texture's private render counter.
struct RenderTextureAccess {
    static void Rendered(RenderTexture& t) { ++t._renderCount; }
};

namespace detail {

// Both live for the whole process: assets freed during static destruction
// (font caches, shared textures) still ask for them.
Registry& Reg() {
    static Registry* r = new Registry();
    return *r;
}

RenderPipeline& Pipeline() {
    static RenderPipeline* p = new RenderPipeline();
    return *p;
}

RenderDevice* Device() {
    return Pipeline().Device();
}

// A point is inside the clip volume when -w <= x, y, z <= w, so each sum or difference of row 3
// with another row is a plane whose positive side faces inwards. The order is left, right, bottom,
// top, near, far. Dividing by the normal's length turns plane distances into world units, which
// BoundsInFrustum needs to compare them with box extents.
std::array<Plane, 6> FrustumFromMatrix(const Matrix4x4& m) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i].x, raw[i].y, raw[i].z);
        float len = n.Magnitude();
        // A degenerate matrix can give a zero normal; dividing by 1 keeps NaNs out of the planes.
        if (len <= 0) len = 1;
        planes[size_t(i)].normal = n / len;
        planes[size_t(i)].distance = raw[i].w / len;
    }
    return planes;
}

// The test is conservative: a box is dropped only when it lies wholly behind a single plane, so
// one near a frustum corner may pass although no part of it is visible.
bool BoundsInFrustum(const Bounds& b, const std::array<Plane, 6>& planes) {
    for (const Plane& p : planes) {
        // The box corner furthest along the normal.
        float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                  b.extents.z * std::fabs(p.normal.z);
        // With the centre 3 units behind a plane and r = 2 the sum is -1 and the box is out; with
        // r = 4 it is 1 and the box still reaches inside.
        if (p.GetDistanceToPoint(b.center) + r < 0) return false;
    }
    return true;
}

// Returns the axis-aligned box around the transformed box. Absolute matrix entries add up the
// worst case per axis without visiting eight corners: a quarter turn about y takes extents (1, 2,
// 3) to (3, 2, 1). Under other rotations the result is larger than the content.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                 std::fabs(m(row, 2)) * local.extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

// ---- DrawCollector ----

void DrawCollector::AddMesh(const Mesh& mesh, int submesh, const Material& material, const Matrix4x4& model,
                            bool castShadows, bool receiveShadows) {
    const auto& tris = mesh.Triangles(submesh);
    // An empty submesh yields no item, so items made here have a non-zero index count.
    if (tris.empty()) return;
    DrawItem item;
    // The item keeps bare pointers to mesh and material, so both must outlive the device's use of
    // the list.
    item.MeshPtr = &mesh;
    item.SubMesh = submesh;
    item.IndexCount = uint32_t(tris.size());
    item.Mat = &material;
    item.Model = model;
    item.SortDistance = _distance;
    item.SortingOrder = _sortingOrder;
    item.Queue = material.GetRenderQueue();
    item.CastShadows = castShadows;
    item.ReceiveShadows = receiveShadows;
    item.Owner = _owner;
    _items.push_back(item);
}

// Turns the indices appended since _dynFirstIndex into one draw item. It sets no mesh, which is
// how the sort and FitShadows tell dynamic geometry apart; such items never become shadow casters.
// If nothing was appended, no item is made.
void DrawCollector::EndDynamic(const Material& material, const Texture* textureOverride) {
    uint32_t count = uint32_t(_geometry.Indices.size()) - _dynFirstIndex;
    if (count == 0) return;
    DrawItem item;
    item.FirstIndex = _dynFirstIndex;
    item.IndexCount = count;
    item.Mat = &material;
    item.TextureOverride = textureOverride;
    item.SortDistance = _distance;
    item.SortingOrder = _sortingOrder;
    item.Queue = material.GetRenderQueue();
    item.DoubleSided = true;
    item.Owner = _owner;
    _items.push_back(item);
}

// Appends a camera-facing square whose full edge is size, so a size of 2 reaches 1 unit from the
// centre each way. It only writes geometry; the quad is drawn once EndDynamic covers its indices
// with an item.
void DrawCollector::AddBillboard(const Vector3& c, float size, Color32 color) {
    float h = size * 0.5f;
    Vector3 r = _view.Right * h, u = _view.Up * h;
    Vector3 n = -_view.Forward;
    uint32_t base = uint32_t(_geometry.Vertices.size());
    _geometry.Vertices.push_back({c - r - u, n, {0, 0}, color});
    _geometry.Vertices.push_back({c - r + u, n, {0, 1}, color});
    _geometry.Vertices.push_back({c + r + u, n, {1, 1}, color});
    _geometry.Vertices.push_back({c + r - u, n, {1, 0}, color});
    // Two triangles share the 0-2 diagonal. Indices are offset by base because all dynamic
    // geometry of a camera shares one vertex array.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _geometry.Indices.push_back(base + i);
}

// ---- RenderPipeline ----

RenderResult RenderPipeline::Initialize(RenderBackend backend, int width, int height) {
    // The old device goes before anything is checked, so a refused size or a failed backend leaves
    // the pipeline without a device rather than with the previous one.
    Shutdown();
    if (width < 0 || height < 0 || width > 16384 || height > 16384)
        return RenderResult::Failure("render size " + std::to_string(width) + "x" + std::to_string(height) +
                                     " refused: sides must be 0 (default) to 16384");
    // One zero side replaces both: 1920x0 starts at 720x1280, not at 1920x1280.
    bool defaultSize = width == 0 || height == 0;
    int w = defaultSize ? 720 : width, h = defaultSize ? 1280 : height;
    std::string error;
    switch (backend) {
    case RenderBackend::Null:
        _device = std::make_unique<NullDevice>();
        ScreenAccess::Start(w, h, 96.0f);
        break;
    case RenderBackend::Offscreen: {
        auto surface = CreateEglSurfaceless(error);
        if (!surface) return RenderResult::Failure("offscreen rendering unavailable: " + error);
        auto device = CreateGlDevice(std::move(surface), error);
        if (!device) return RenderResult::Failure("offscreen rendering unavailable: " + error);
        _device = std::move(device);
        ScreenAccess::Start(w, h, 96.0f);
        break;
    }
    case RenderBackend::Window: {
        auto surface = CreateSdlWindow(w, h, error);
        if (!surface) return RenderResult::Failure("window unavailable: " + error);
        int dw = 0, dh = 0;
        // The size must be read before the surface is moved into the GL device.
        surface->DrawableSize(dw, dh);
        auto device = CreateGlDevice(std::move(surface), error);
        if (!device) return RenderResult::Failure("window unavailable: " + error);
        _device = std::move(device);
        // The drawable size can differ from the request, since the window is shrunk to fit the
        // desktop and high-DPI displays have more pixels than window units. The requested size is
        // used only for a side reported as zero.
        ScreenAccess::Start(dw > 0 ? dw : w, dh > 0 ? dh : h, 96.0f);
        break;
    }
    }
    _backend = backend;
    _framesRendered = 0;
    _records.clear();
    _warnedNotStarted = false;
    Log::Info("renderer started: {0} at {1}x{2}", RenderBackendName(backend), Screen::Width(),
              Screen::Height());
    return RenderResult::Success();
}

// Registered overlay and camera passes are kept, so they carry over to the next Initialize.
void RenderPipeline::Shutdown() {
    _device.reset();
    _records.clear();
    _current = nullptr;
    _framesRendered = 0;
    _backend = RenderBackend::Null;
}

void RenderPipeline::AddOverlayPass(std::string name, std::function<void(DrawList&)> fill, int order) {
    // A name is unique within the list, so adding it again replaces the pass. The replacement gets
    // a fresh sequence number and therefore runs after existing passes of equal order: re-adding A
    // to A, B with order 0 gives B, A.
    std::erase_if(_overlayPasses, [&](auto& p) { return p.Name == name; });
    _overlayPasses.push_back({std::move(name), std::move(fill), order, ++_passSeq});
    std::stable_sort(_overlayPasses.begin(), _overlayPasses.end(),
                     [](auto& a, auto& b) { return a.Order != b.Order ? a.Order < b.Order : a.Seq < b.Seq; });
}

void RenderPipeline::RemoveOverlayPass(const std::string& name) {
    std::erase_if(_overlayPasses, [&](auto& p) { return p.Name == name; });
}

void RenderPipeline::AddCameraPass(std::string name, std::function<void(Camera&, DrawList&)> fill,
                                   int order) {
    std::erase_if(_cameraPasses, [&](auto& p) { return p.Name == name; });
    _cameraPasses.push_back({std::move(name), std::move(fill), order, ++_passSeq});
    std::stable_sort(_cameraPasses.begin(), _cameraPasses.end(),
                     [](auto& a, auto& b) { return a.Order != b.Order ? a.Order < b.Order : a.Seq < b.Seq; });
}

void RenderPipeline::RemoveCameraPass(const std::string& name) {
    std::erase_if(_cameraPasses, [&](auto& p) { return p.Name == name; });
}

// Cameras drawing into textures come first whatever their depth, so screen cameras can sample this
// frame's textures instead of the last frame's. Within each group lower depth renders first, and
// creation order settles ties.
std::vector<Camera*> RenderPipeline::FrameCameras() const {
    std::vector<Camera*> textured, screen;
    for (Camera* c : Reg().Cameras.Items()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying() || c->GetGameObject()->IsDestroying()) continue;
        (c->TargetTexture ? textured : screen).push_back(c);
    }
    auto byDepth = [](Camera* a, Camera* b) {
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->CreationIndex() < b->CreationIndex();
    };
    std::stable_sort(textured.begin(), textured.end(), byDepth);
    std::stable_sort(screen.begin(), screen.end(), byDepth);
    textured.insert(textured.end(), screen.begin(), screen.end());
    return textured;
}

void RenderPipeline::RenderFrame() {
    if (!_device) {
        if (!_warnedNotStarted) Log::Warning("RenderFrame before Renderer::Initialize: nothing drawn");
        // The warning is given once, not every frame; a successful Initialize arms it again.
        _warnedNotStarted = true;
        return;
    }
    // Records cover one frame. Immediate renders append to the same list, so theirs stay until the
    // next RenderFrame.
    _records.clear();
    // Advanced before any camera renders, because RenderCamera stamps visible renderers with this
    // number.
    ++_frameIndex;
    _device->BeginFrame(Screen::Width(), Screen::Height());
    for (Camera* c : FrameCameras())
        RenderCamera(*c, false);

    _pass.Clear();
    // A fill callback may add or remove passes, which would invalidate iteration over the member,
    // so the loop runs on a copy. Such changes take effect next frame.
    auto passes = _overlayPasses;
    for (auto& p : passes) {
        try {
            p.Fill(_pass);
        } catch (const std::exception& e) {
            // One failing pass does not stop the others; whatever it had put in the list before
            // throwing is not removed here.
            Log::Error("overlay pass {0} threw: {1}", p.Name, e.what());
        }
    }
    if (!_pass.Empty()) _device->DrawOverlay(_pass, Screen::Width(), Screen::Height());
    _device->EndFrame();
    ++_framesRendered;
}

void RenderPipeline::RenderImmediate(Camera& camera) {
    if (!_device) {
        Log::Warning("Camera::Render before Renderer::Initialize: nothing drawn");
        return;
    }
    // A nested render would overwrite the item, lighting and pass lists the outer camera is still
    // using.
    if (_depth > 0) {
        Log::Error("Camera::Render refused inside another camera's render");
        return;
    }
    RenderCamera(camera, true);
}

void RenderPipeline::BuildView(Camera& camera, CameraView& v) const {
    v.Cam = &camera;
    v.View = camera.WorldToCameraMatrix();
    v.Proj = camera.ProjectionMatrix();
    // The projection is on the left, so points go through the view matrix first. The frustum below
    // is taken from this product and is therefore in world space.
    v.ViewProj = v.Proj * v.View;
    Matrix4x4 c2w = camera.CameraToWorldMatrix();
    v.Position = c2w.GetPosition();
    v.Right = c2w.MultiplyVector(Vector3::Right());
    v.Up = c2w.MultiplyVector(Vector3::Up());
    v.Forward = c2w.MultiplyVector(Vector3::Forward());
    v.PixelRect = camera.PixelRect();
    v.TargetWidth = camera.TargetWidth();
    v.TargetHeight = camera.TargetHeight();
    v.Orthographic = camera.Orthographic;
    v.Near = camera.Near;
    v.Far = camera.Far;
    v.Frustum = FrustumFromMatrix(v.ViewProj);
    v.Target = camera.TargetTexture.get();
}

// Fills both the lighting for the device and its copy in the record. Only directional lights are
// taken, at most four, with the sun in front. With a lit sun and five others, the sun and the
// first three others by creation order are used.
void RenderPipeline::GatherLighting(const CameraView& view, RenderRecord& record) {
    FrameLighting& L = _lighting;
    L.Lights.clear();
    record.Lights.clear();
    Light* sun = RenderSettings::Sun.Get();
    bool sunLights = sun && sun->IsLighting() && sun->Type == LightType::Directional;
    if (sunLights) {
        L.Lights.push_back({sun->Direction().Normalized(), sun->Color * sun->Intensity});
        record.Lights.push_back(sun->InstanceId());
    }
    for (Light* l : Reg().Lights.Items()) {
        if (L.Lights.size() >= 4) break;
        // The sun is skipped here because it was already added above, or is not lighting.
        if (l == sun || l->Type != LightType::Directional || !l->IsLighting()) continue;
        L.Lights.push_back({l->Direction().Normalized(), l->Color * l->Intensity});
        record.Lights.push_back(l->InstanceId());
    }
    L.Ambient = RenderSettings::AmbientTerm();
    L.Fog = RenderSettings::Fog;
    L.Mode = RenderSettings::FogMode;
    L.FogColor = RenderSettings::FogColor;
    L.FogStart = RenderSettings::FogStartDistance;
    L.FogEnd = RenderSettings::FogEndDistance;
    L.FogDensity = RenderSettings::FogDensity;
    // A material of another kind is not drawn as sky, though its id still goes into the record
    // below.
    L.Sky = RenderSettings::Skybox && RenderSettings::Skybox->Kind() == MaterialKind::Skybox
                ? RenderSettings::Skybox.get()
                : nullptr;
    // _lighting is reused between cameras, so the previous camera's shadow state must be reset
    // first.
    L.Shadows = false;
    L.ShadowResolution = 0;
    if (sunLights && sun->Shadows != LightShadows::None && QualitySettings::ShadowsEnabled()) {
        L.Shadows = true;
        L.ShadowResolution = QualitySettings::ShadowResolution();
        L.ShadowStrength = Mathf::Clamp01(sun->ShadowStrength);
    }

    auto& s = record.Settings;
    s.Fog = L.Fog;
    s.FogMode = L.Mode;
    s.FogColor = L.FogColor;
    s.FogStartDistance = L.FogStart;
    s.FogEndDistance = L.FogEnd;
    s.FogDensity = L.FogDensity;
    s.AmbientMode = RenderSettings::AmbientMode;
    s.AmbientLight = RenderSettings::AmbientLight;
    s.AmbientTerm = L.Ambient;
    s.SkyboxId = RenderSettings::Skybox ? RenderSettings::Skybox->Id() : 0;
    s.SunId = sun ? sun->InstanceId() : 0;
    s.ShadowDistance = QualitySettings::ShadowDistance();
    s.QualityLevel = QualitySettings::GetQualityLevel();
    // Recorded before FitShadows runs, which may still switch shadows off for this camera.
    s.Shadows = L.Shadows;
    (void)view;
}

void RenderPipeline::Cull(const CameraView& view) {
    _visible.clear();
    int mask = view.Cam->CullingMask;
    for (Renderer* r : Reg().Renderers.Items()) {
        if (!r->ShouldDraw()) continue;
        int layer = r->GetGameObject()->Layer();
        // Each layer is one bit: layer 3 tests bit value 8, so a mask of 8 shows only that layer.
        if ((mask & (1 << layer)) == 0) continue;
        if (!r->HasContent()) continue;
        Bounds b = r->WorldBounds();
        if (!BoundsInFrustum(b, view.Frustum)) continue;
        // Under an orthographic view only depth along the view direction decides what is in front;
        // sideways offset must not count. A perspective view uses the straight distance to the
        // bounds' centre.
        float d = view.Orthographic ? Vector3::Dot(b.center - view.Position, view.Forward)
                                    : Vector3::Distance(b.center, view.Position);
        _visible.push_back({r, d});
    }
}

void RenderPipeline::CollectAndSort(const CameraView& view) {
    // Clearing here, not in FitShadows, matters: the shadow pass appends to these same lists
    // afterwards.
    _items.clear();
    _geometry.Clear();
    DrawCollector collector(view, _items, _geometry);
    for (auto& c : _visible) {
        collector.Begin(*c.R, c.Distance, c.R->SortingOrder);
        try {
            c.R->Collect(collector);
        } catch (const std::exception& e) {
            Log::Error(LogContext{c.R->DebugName()}, "renderer threw while drawing: {0}", e.what());
        }
    }
    // Opaque: by queue, then grouped by material and mesh (instanced batches),
    // near to far within a group. Transparent: by queue, sorting order, far to near.
    std::stable_sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        bool ta = a.Mat->IsTransparent(), tb = b.Mat->IsTransparent();
        // When exactly one is transparent, a goes first only if b is the transparent one, so all
        // opaque items precede transparent ones regardless of queue.
        if (ta != tb) return tb;
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (!ta) {
            if (a.Mat->Id() != b.Mat->Id()) return a.Mat->Id() < b.Mat->Id();
            // Dynamic items have no mesh and count as id 0, so they sort ahead of meshes within
            // the same material.
            uint64_t ma = a.MeshPtr ? a.MeshPtr->Id() : 0, mb = b.MeshPtr ? b.MeshPtr->Id() : 0;
            if (ma != mb) return ma < mb;
            if (a.SubMesh != b.SubMesh) return a.SubMesh < b.SubMesh;
            return a.SortDistance < b.SortDistance;
        }
        // Sorting order outranks distance here: an item of order 1 draws over one of order 0 even
        // when it is farther away.
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder < b.SortingOrder;
        return a.SortDistance > b.SortDistance;
    });
}

// Fits an orthographic sun projection around the part of the view within shadow distance and fills
// _casters. It must follow CollectAndSort, since it borrows the tail of _items, and
// GatherLighting, whose shadow resolution it reads.
void RenderPipeline::FitShadows(const CameraView& view, const Light& sun) {
    _casters.clear();
    float dist = std::min(view.Far, QualitySettings::ShadowDistance());
    // The whole shadow range lies before the near plane, so there is nothing to shadow; the caster
    // list stays empty.
    if (dist <= view.Near) {
        _lighting.Shadows = false;
        return;
    }
    Camera& cam = *view.Cam;
    Vector3 corners[8];
    int k = 0;
    for (float d : {view.Near, dist})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                corners[k++] = cam.ViewportToWorldPoint(Vector3(x, y, d));
    // A sphere around the slice keeps the map's size steady while the camera turns.
    Vector3 centre = Vector3::Zero();
    for (auto& c : corners)
        centre += c;
    centre /= 8.0f;
    float radius = 0;
    for (auto& c : corners)
        radius = std::max(radius, Vector3::Distance(c, centre));
    // Rounding up to a sixteenth hides small float changes that would otherwise alter the texel
    // size: 10.01 becomes 161/16 = 10.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    Quaternion rot = Quaternion::LookRotation(sun.Direction().Normalized());
    // The light view only rotates; its position is left at the origin and the orthographic window
    // below is moved instead, which gives the snapping a fixed grid.
    Matrix4x4 lightView = Matrix4x4::TRS(Vector3::Zero(), rot, Vector3::One()).Inverse();
    Vector3 lc = lightView.MultiplyPoint3x4(centre);
    // Snap to texels so edges do not crawl as the camera moves.
    float texel = 2.0f * radius / float(std::max(1, _lighting.ShadowResolution));
    // With radius 8 and resolution 1024 a texel is 1/64 unit, so x = 1.02 snaps to 65/64 =
    // 1.015625.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    float minZ = lc.z - radius, maxZ = lc.z + radius;

    int mask = cam.CullingMask;
    for (Renderer* r : Reg().Renderers.Items()) {
        if (!r->CastShadows || !r->ShouldDraw() || !r->HasContent()) continue;
        if ((mask & (1 << r->GetGameObject()->Layer())) == 0) continue;
        Bounds wb = r->WorldBounds();
        Bounds lb = TransformBounds(wb, lightView);
        // Boxes beside the map or wholly beyond the slice are skipped. There is no test towards
        // the sun, because an object outside the view on that side can still throw its shadow into
        // it.
        if (lb.Max().x < lc.x - radius || lb.Min().x > lc.x + radius || lb.Max().y < lc.y - radius ||
            lb.Min().y > lc.y + radius || lb.Min().z > maxZ)
            continue;
        // The depth range grows towards the sun to take in such casters.
        minZ = std::min(minZ, lb.Min().z);
        // The camera's sorted items end here. Shadow draws are collected behind them, the casters
        // copied out, and the list cut back to this length, so the camera's own draws are
        // unchanged.
        size_t before = _items.size();
        DrawCollector collector(view, _items, _geometry);
        collector.Begin(*r, 0, 0);
        try {
            r->Collect(collector);
        } catch (const std::exception&) {
        }
        // Only opaque mesh draws cast.
        for (size_t i = before; i < _items.size(); ++i)
            if (_items[i].MeshPtr && !_items[i].Mat->IsTransparent() && _items[i].CastShadows)
                _casters.push_back(_items[i]);
        _items.resize(before);
    }
    // Equal meshes and submeshes become neighbours; distance plays no part, unlike in the camera's
    // opaque sort.
    std::stable_sort(_casters.begin(), _casters.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.MeshPtr->Id() != b.MeshPtr->Id() ? a.MeshPtr->Id() < b.MeshPtr->Id() : a.SubMesh < b.SubMesh;
    });
    // Half a unit of padding keeps casters at either end of the depth range from being clipped.
    Matrix4x4 proj = Matrix4x4::Ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, minZ - 0.5f,
                                      maxZ + 0.5f);
    _lighting.ShadowViewProj = proj * lightView;
}

// Runs a camera's CPU work without needing a device and returns the number of draw items. The
// record is thrown away, no pass callbacks run and no renderer is marked visible, but the shared
// lists are overwritten.
size_t RenderPipeline::PrepareCamera(Camera& camera) {
    CameraView view;
    BuildView(camera, view);
    RenderRecord record;
    GatherLighting(view, record);
    Cull(view);
    CollectAndSort(view);
    Light* sun = RenderSettings::Sun.Get();
    if (_lighting.Shadows && sun) FitShadows(view, *sun);
    return _items.size();
}

void RenderPipeline::RenderCamera(Camera& camera, bool immediate) {
    // A target texture is created on first use. If that fails the camera is skipped entirely and
    // leaves no record.
    if (camera.TargetTexture && !camera.TargetTexture->IsCreated() && !camera.TargetTexture->Create()) return;
    ++_depth;
    Camera* previous = _current;
    _current = &camera;

    CameraView view;
    BuildView(camera, view);
    RenderRecord record;
    record.Frame = Time::FrameCount();
    record.Immediate = immediate;
    record.CameraId = camera.InstanceId();
    record.CameraName = camera.GetGameObject() ? camera.GetGameObject()->Name : std::string();
    if (auto* t = camera.GetTransform()) {
        record.Position = t->Position();
        record.Rotation = t->Rotation();
    }
    record.FieldOfView = camera.FieldOfView;
    record.Orthographic = camera.Orthographic;
    record.OrthographicSize = camera.OrthographicSize;
    record.Near = camera.Near;
    record.Far = camera.Far;
    record.Depth = camera.Depth;
    record.PixelRect = view.PixelRect;
    record.ClearFlags = camera.ClearFlags;
    record.BackgroundColor = camera.BackgroundColor;
    record.CullingMask = camera.CullingMask;
    record.TargetId = camera.TargetTexture ? camera.TargetTexture->Id() : 0;

    GatherLighting(view, record);
    Cull(view);
    record.VisibleRenderers.reserve(_visible.size());
    for (auto& c : _visible) {
        record.VisibleRenderers.push_back(c.R->InstanceId());
        // Marks the renderer as seen in this frame, with a null device too.
        c.R->_visibleFrame = _frameIndex;
    }

    if (!_device->IsNull()) {
        CollectAndSort(view);
        Light* sun = RenderSettings::Sun.Get();
        if (_lighting.Shadows && sun)
            FitShadows(view, *sun);
        else
            _casters.clear();
        _pass.Clear();
        // Copied for the same reason as the overlay passes: a callback may change the list.
        auto passes = _cameraPasses;
        for (auto& p : passes) {
            try {
                p.Fill(camera, _pass);
            } catch (const std::exception& e) {
                Log::Error("camera pass {0} threw: {1}", p.Name, e.what());
            }
        }
        // The frame only points at locals and shared members, so it is valid just for the
        // RenderCamera call; the next camera overwrites the data.
        CameraFrame frame;
        frame.View = &view;
        frame.Clear = camera.ClearFlags;
        frame.Background = camera.BackgroundColor;
        frame.Items = &_items;
        frame.ShadowCasters = &_casters;
        frame.Geometry = &_geometry;
        frame.Lighting = &_lighting;
        frame.Pass = _pass.Empty() ? nullptr : &_pass;
        _device->RenderCamera(frame);
    }
    if (camera.TargetTexture) RenderTextureAccess::Rendered(*camera.TargetTexture);
    _records.push_back(std::move(record));
    _current = previous;
    --_depth;
}

} // namespace detail
} // namespace engine
