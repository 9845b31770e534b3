/*
 * Holds triangle geometry as parallel vertex lists plus one index list per submesh, and checks
 * edits so that stored indices stay inside the vertices. SetTriangles refuses bad indices and
 * SetVertices clears submeshes that no longer fit, which lets RecalculateNormals index without
 * checks. Vertices therefore have to be set before the triangles that use them. Edits to the
 * geometry end in Changed, whose new version marks uploaded data as stale.
 */
#include "engine/render/Mesh.h"

#include "engine/log/Log.h"
#include "engine/render/detail/RenderDevice.h"

#include <atomic>

namespace engine {

uint64_t Mesh::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Mesh::~Mesh() {
    // The device may keep GL objects for this mesh, so it is told before the address becomes
    // invalid. Without a device there is nothing to release.
    if (auto* device = detail::Device()) device->Forget(this);
}

Mesh::Mesh(const Mesh& other)
    : Name(other.Name), _vertices(other._vertices), _normals(other._normals), _uvs(other._uvs),
      _colors(other._colors), _submeshes(other._submeshes), _bounds(other._bounds), _dynamic(other._dynamic) {
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    bool dropped = false;
    for (auto& sub : _submeshes)
        for (int i : sub)
            if (i >= int(_vertices.size())) {
                sub.clear();
                dropped = true;
                // Clearing the list invalidates the iterators of the inner loop, so it must be
                // left at once.
                break;
            }
    if (dropped) Log::Warning("mesh {0}: triangles cleared, they referenced vertices that are gone", Name);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    _normals.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const Vector2> uvs) {
    _uvs.assign(uvs.begin(), uvs.end());
    Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
    _colors.assign(colors.begin(), colors.end());
    Changed();
}

bool Mesh::SetTriangles(std::span<const int> triangles, int submesh) {
    if (submesh < 0) {
        Log::Error("mesh {0}: submesh {1} refused", Name, submesh);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh {0}: {1} triangle indices refused, not a multiple of 3", Name, triangles.size());
        return false;
    }
    // The whole list is checked before anything is written, so a refusal leaves the old triangles
    // in place.
    for (int i : triangles)
        if (i < 0 || i >= int(_vertices.size())) {
            Log::Error("mesh {0}: triangle index {1} refused, the mesh has {2} vertices", Name, i,
                       _vertices.size());
            return false;
        }
    // Setting submesh 3 on a mesh with one submesh makes four; 1 and 2 stay empty.
    if (submesh >= int(_submeshes.size())) _submeshes.resize(size_t(submesh) + 1);
    _submeshes[size_t(submesh)].assign(triangles.begin(), triangles.end());
    Changed();
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    _submeshes.resize(size_t(count < 1 ? 1 : count));
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _submeshes.assign(1, {});
    _bounds = Bounds();
    Changed();
}

const std::vector<int>& Mesh::Triangles(int submesh) const {
    // Gives the returned reference something to point to when the submesh does not exist.
    static const std::vector<int> none;
    return submesh >= 0 && submesh < int(_submeshes.size()) ? _submeshes[size_t(submesh)] : none;
}

std::vector<int> Mesh::AllTriangles() const {
    std::vector<int> all;
    for (auto& s : _submeshes)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::TriangleCount() const {
    size_t n = 0;
    for (auto& s : _submeshes)
        n += s.size();
    return int(n / 3);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size(), Vector3::Zero());
    for (auto& sub : _submeshes)
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            const Vector3& a = _vertices[size_t(sub[t])];
            const Vector3& b = _vertices[size_t(sub[t + 1])];
            const Vector3& c = _vertices[size_t(sub[t + 2])];
            // Unnormalised: its length is twice the face's area.
            Vector3 n = Vector3::Cross(b - a, c - a);
            normals[size_t(sub[t])] += n;
            normals[size_t(sub[t + 1])] += n;
            normals[size_t(sub[t + 2])] += n;
        }
    for (auto& n : normals)
        n = n.Normalized();
    _normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starts from a real vertex: starting from zero would stretch the box to the origin for a mesh
    // that lies away from it.
    Vector3 mn = _vertices[0], mx = _vertices[0];
    for (auto& v : _vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    _bounds = Bounds::FromMinMax(mn, mx);
}

} // namespace engine
