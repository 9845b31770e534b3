#pragma once
// Triangle geometry, readable on the CPU (mesh colliders and painting read
// it back) and drawn by the GL back ends. Front faces wind clockwise as seen
// from the front, and RecalculateNormals points normals that way.
// Meshes are shared assets (std::shared_ptr); primitives come with normals
// and UVs. Edits bump Version, and the GL back end re-uploads at the next
// draw (streamed when MarkDynamic was called).
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Name(std::move(name)) {}
    ~Mesh();
    // A copy has its own GL objects and version.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string Name;

    // Sizes as the usual unit primitives: cube 1, sphere diameter 1, capsule
    // and cylinder 2 tall and 1 wide, cone 1 tall with a base of diameter 1,
    // plane 10x10 on xz facing +y, quad 1x1 on xy facing -z.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // One mesh per type shared by everyone: renderers that share it batch.
    // Do not edit it; copy it (CreatePrimitive) to edit.
    static const std::shared_ptr<Mesh>& SharedPrimitive(PrimitiveType type);
    // A UV sphere of diameter 1 with this many segments around and rings
    // from pole to pole (at least 3 and 2).
    static std::shared_ptr<Mesh> CreateSphere(int segments, int rings);

    // Replacing the vertices keeps the triangles only while they stay in
    // range; otherwise the triangles are cleared with a warning.
    void SetVertices(std::span<const Vector3> vertices);
    // Normals, UVs and colours shorter than the vertices are padded at draw
    // time (normal up, UV 0, white); an empty list means "none".
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);
    // Refused with an error (nothing changes) when the count is not a
    // multiple of 3, an index is outside the vertices or submesh < 0.
    bool SetTriangles(std::span<const int> triangles, int submesh = 0);
    void SetSubMeshCount(int count);
    // Everything gone, submesh count back to 1.
    void Clear();

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& UVs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    // One submesh's indices; empty for a submesh that does not exist.
    const std::vector<int>& Triangles(int submesh = 0) const;
    // All submeshes' indices in order.
    std::vector<int> AllTriangles() const;
    int SubMeshCount() const { return int(_submeshes.size()); }
    int VertexCount() const { return int(_vertices.size()); }
    int TriangleCount() const;

    // Area-weighted vertex normals: each face adds its unnormalised normal to
    // its three corners, so big faces count more than slivers.
    void RecalculateNormals();
    // The box around the vertices; SetVertices recalculates it too.
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }

    // Edited often: streamed upload instead of a static buffer.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    uint32_t Version() const { return _version; }
    // Unique for the process lifetime; copies get their own.
    uint64_t Id() const { return _id; }

private:
    void Changed() { ++_version; }

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::vector<int>> _submeshes{1};
    Bounds _bounds;
    bool _dynamic = false;
    uint32_t _version = 1;
    uint64_t _id = NextId();
    static uint64_t NextId();
};

} // namespace engine
