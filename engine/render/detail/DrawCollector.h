#pragma once
// What a renderer hands the pipeline for one camera: mesh draws (a mesh, a
// submesh, a material and a model matrix) and dynamic geometry written in
// world space into the camera's frame buffers (lines, trails, particles,
// sprites, text).
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
} // namespace engine

namespace engine::detail {

struct CameraView {
    Camera* Cam = nullptr;
    Matrix4x4 View, Proj, ViewProj;
    Vector3 Position, Forward, Right, Up;
    // Pixels of the target, clipped to it.
    Rect PixelRect;
    int TargetWidth = 0, TargetHeight = 0;
    bool Orthographic = false;
    float Near = 0.3f, Far = 1000.0f;
    std::array<Plane, 6> Frustum;
    RenderTexture* Target = nullptr;
};

struct Vertex {
    Vector3 Position;
    Vector3 Normal;
    Vector2 UV;
    Color32 Color;
};

struct DrawItem {
    // A mesh draw, or (MeshPtr null) a range of the frame's dynamic indices.
    const Mesh* MeshPtr = nullptr;
    int SubMesh = 0;
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
    const Material* Mat = nullptr;
    // Drawn instead of the material's _MainTex (text atlases, sprites).
    const Texture* TextureOverride = nullptr;
    Matrix4x4 Model;
    float SortDistance = 0;
    int SortingOrder = 0;
    int Queue = 2000;
    bool CastShadows = false;
    bool ReceiveShadows = true;
    // Two-sided (strips and billboards).
    bool DoubleSided = false;
    const Renderer* Owner = nullptr;
};

struct FrameGeometry {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
};

class DrawCollector {
public:
    DrawCollector(const CameraView& view, std::vector<DrawItem>& items, FrameGeometry& geometry)
        : _view(view), _items(items), _geometry(geometry) {}

    const CameraView& View() const { return _view; }
    // The renderer being collected and its distance for sorting (the pipeline sets them).
    void Begin(const Renderer& owner, float sortDistance, int sortingOrder) {
        _owner = &owner;
        _distance = sortDistance;
        _sortingOrder = sortingOrder;
    }

    void AddMesh(const Mesh& mesh, int submesh, const Material& material, const Matrix4x4& model,
                 bool castShadows, bool receiveShadows);

    // Dynamic geometry: write vertices and indices (relative to BaseVertex)
    // between Begin and End; End turns them into one draw.
    uint32_t BeginDynamic() {
        _dynFirstIndex = uint32_t(_geometry.Indices.size());
        return uint32_t(_geometry.Vertices.size());
    }
    std::vector<Vertex>& Vertices() { return _geometry.Vertices; }
    std::vector<uint32_t>& Indices() { return _geometry.Indices; }
    void EndDynamic(const Material& material, const Texture* textureOverride = nullptr);

    // Camera-facing quad (billboard) around centre; indices appended.
    void AddBillboard(const Vector3& centre, float size, Color32 color);

private:
    const CameraView& _view;
    std::vector<DrawItem>& _items;
    FrameGeometry& _geometry;
    uint32_t _dynFirstIndex = 0;
    const Renderer* _owner = nullptr;
    float _distance = 0;
    int _sortingOrder = 0;
};

} // namespace engine::detail
