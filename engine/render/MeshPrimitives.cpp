// The primitive meshes. Triangles are wound so that, seen from the side the
// normals point to, they run clockwise (cross(b - a, c - a) points out).
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Gathers a primitive vertex by vertex. V, N and UV grow together, so one index in T addresses all
// three. Tri reads positions and normals, so vertices have to be added before the triangles that
// name them.
struct Builder {
    std::vector<Vector3> V, N;
    std::vector<Vector2> UV;
    std::vector<int> T;

    int Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        V.push_back(p);
        N.push_back(n);
        UV.push_back(uv);
        return int(V.size()) - 1;
    }
    // Winds the triangle to face along its vertices' normals; drops slivers.
    void Tri(int a, int b, int c) {
        Vector3 cr = Vector3::Cross(V[size_t(b)] - V[size_t(a)], V[size_t(c)] - V[size_t(a)]);
        // The squared length is compared, so triangles with an area below about 5e-8 go. This
        // removes the collapsed halves of the quads at a sphere's poles.
        if (cr.SqrMagnitude() < 1e-14f) return;
        Vector3 n = N[size_t(a)] + N[size_t(b)] + N[size_t(c)];
        // Swapping two corners reverses the winding, so callers may list corners in either
        // direction.
        if (Vector3::Dot(cr, n) < 0) std::swap(b, c);
        T.push_back(a);
        T.push_back(b);
        T.push_back(c);
    }
    // Splits along the diagonal from a to c, so the corners have to be given in order around the
    // edge.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        // Vertices go first, because SetTriangles checks its indices against them.
        m->SetVertices(V);
        m->SetNormals(N);
        m->SetUVs(UV);
        m->SetTriangles(T);
        return m;
    }
};

// A face of a box: n outward, v up on the face; right = n x v seen from outside.
void BoxFace(Builder& b, const Vector3& n, const Vector3& v, const Vector3& half) {
    // For n = (0, 0, -1) and v = (0, 1, 0) this gives r = (1, 0, 0), so with half sizes of 0.5
    // corner i0 lies at (-0.5, -0.5, -0.5) and i2 at (0.5, 0.5, -0.5).
    Vector3 r = Vector3::Cross(n, v);
    Vector3 c = Vector3::Scale(n, half);
    Vector3 ru = Vector3::Scale(r, half), vu = Vector3::Scale(v, half);
    int i0 = b.Add(c - ru - vu, n, {0, 0});
    int i1 = b.Add(c - ru + vu, n, {0, 1});
    int i2 = b.Add(c + ru + vu, n, {1, 1});
    int i3 = b.Add(c + ru - vu, n, {1, 0});
    b.Quad(i0, i1, i2, i3);
}

// Each face adds four vertices of its own, 24 in all, so edges stay hard and every face spans the
// full UV square. The top and bottom take z as their up direction, since it has to be
// perpendicular to the normal.
std::shared_ptr<Mesh> Cube() {
    Builder b;
    Vector3 h(0.5f, 0.5f, 0.5f);
    BoxFace(b, {0, 0, -1}, {0, 1, 0}, h);
    BoxFace(b, {0, 0, 1}, {0, 1, 0}, h);
    BoxFace(b, {1, 0, 0}, {0, 1, 0}, h);
    BoxFace(b, {-1, 0, 0}, {0, 1, 0}, h);
    BoxFace(b, {0, 1, 0}, {0, 0, 1}, h);
    BoxFace(b, {0, -1, 0}, {0, 0, -1}, h);
    return b.Build("Cube");
}

// Latitude rings of a sphere of radius r, optionally split at the equator
// and pulled apart by `stretch` (the capsule).
std::shared_ptr<Mesh> LatLong(const char* name, int segments, int rings, float r, float stretch) {
    Builder b;
    // The capsule repeats the equator ring so each half keeps its own offset.
    std::vector<std::pair<float, float>> lats; // (latitude, y offset)
    for (int i = 0; i <= rings; ++i) {
        float lat = -90.0f + 180.0f * float(i) / float(rings);
        // With 16 rings, i = 8 is the equator. Its lower copy goes in first, so rows keep rising
        // and the band between the copies becomes the capsule's straight side.
        if (stretch > 0 && i == rings / 2 && rings % 2 == 0) {
            lats.push_back({lat, -stretch});
            lats.push_back({lat, stretch});
            continue;
        }
        lats.push_back({lat, lat < 0 ? -stretch : (lat > 0 ? stretch : 0)});
    }
    float totalHeight = 2 * r + 2 * stretch;
    // The last column repeats the first one's position with u = 1 instead of 0; sharing the
    // vertices would run the texture backwards across the last segment.
    int cols = segments + 1;
    for (auto [lat, off] : lats) {
        float la = lat * Mathf::Deg2Rad;
        for (int j = 0; j <= segments; ++j) {
            float lo = 2 * Mathf::PI * float(j) / float(segments);
            // -sin keeps u running left to right as seen from outside.
            Vector3 n(-std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo));
            Vector3 p = n * r + Vector3(0, off, 0);
            // Runs linearly with height from 0 to 1. The capsule's equator rows, at y = -0.5 and
            // 0.5, get 0.25 and 0.75.
            float v = (p.y + r + stretch) / totalHeight;
            b.Add(p, n, {float(j) / float(segments), v});
        }
    }
    for (size_t i = 0; i + 1 < lats.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            // Row i + 1 lies above row i. In the first and last bands two corners meet at the
            // pole, and Tri keeps just one triangle per segment.
            int a = int(i) * cols + j, c = int(i + 1) * cols + j;
            b.Quad(a, c, c + 1, a + 1);
        }
    return b.Build(name);
}

// The rim gets vertices of its own, because its flat normal differs from that of the side it
// meets. Both caps use the same corner order; Tri flips the one facing down.
void Disc(Builder& b, float y, float r, int segments, const Vector3& n) {
    int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    int first = int(b.V.size());
    for (int j = 0; j <= segments; ++j) {
        float a = 2 * Mathf::PI * float(j) / float(segments);
        float s = std::sin(a), c = std::cos(a);
        b.Add({s * r, y, c * r}, n, {0.5f + s * 0.5f, 0.5f + c * 0.5f});
    }
    for (int j = 0; j < segments; ++j)
        b.Tri(centre, first + j, first + j + 1);
}

std::shared_ptr<Mesh> Cylinder() {
    Builder b;
    const int seg = 24;
    const float r = 0.5f;
    int first = 0;
    for (int j = 0; j <= seg; ++j) {
        float a = 2 * Mathf::PI * float(j) / float(seg);
        Vector3 n(-std::sin(a), 0, std::cos(a));
        b.Add(Vector3(n.x * r, -1, n.z * r), n, {float(j) / seg, 0});
        b.Add(Vector3(n.x * r, 1, n.z * r), n, {float(j) / seg, 1});
    }
    for (int j = 0; j < seg; ++j) {
        // Columns alternate bottom and top, so these are bottom j, top j, top j + 1 and bottom j +
        // 1. Counting from 0 relies on the side being added before the discs.
        int a = first + j * 2;
        b.Quad(a, a + 1, a + 3, a + 2);
    }
    Disc(b, 1, r, seg, {0, 1, 0});
    Disc(b, -1, r, seg, {0, -1, 0});
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone() {
    Builder b;
    const int seg = 24;
    const float r = 0.5f, h = 1.0f;
    // Side normals lean up by the slope: (cos, r/h) normalised.
    float ny = r / h;
    for (int j = 0; j <= seg; ++j) {
        float a = 2 * Mathf::PI * float(j) / float(seg);
        Vector3 radial(-std::sin(a), 0, std::cos(a));
        // With r = 0.5 and h = 1 the normal at j = 0 is about (0, 0.447, 0.894), perpendicular to
        // the edge from (0, 0, 0.5) up to (0, 1, 0).
        Vector3 n = Vector3(radial.x, ny, radial.z).Normalized();
        b.Add(radial * r, n, {float(j) / seg, 0});
        // The tip is repeated for each column so that it can carry that column's normal, with u in
        // the middle of the segment. The clamp keeps the last one from passing 1.
        b.Add({0, h, 0}, n, {std::min(1.0f, (float(j) + 0.5f) / seg), 1});
    }
    for (int j = 0; j < seg; ++j) {
        int a = j * 2;
        b.Tri(a, a + 1, a + 2);
    }
    Disc(b, 0, r, seg, {0, -1, 0});
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Plane() {
    Builder b;
    const int n = 10;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            b.Add({-5.0f + float(j), 0, -5.0f + float(i)}, {0, 1, 0}, {float(j) / n, float(i) / n});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // A row holds n + 1 = 11 vertices, so the cell at i = 2, j = 3 uses 25, 36, 37 and 26.
            int a = i * (n + 1) + j;
            b.Quad(a, a + n + 1, a + n + 2, a + 1);
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    Vector3 n(0, 0, -1);
    int i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    int i1 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    int i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    int i3 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Quad(i0, i1, i2, i3);
    return b.Build("Quad");
}

} // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube:
        return Cube();
    case PrimitiveType::Sphere:
        return LatLong("Sphere", 24, 16, 0.5f, 0);
    case PrimitiveType::Capsule:
        return LatLong("Capsule", 24, 16, 0.5f, 0.5f);
    case PrimitiveType::Cylinder:
        return Cylinder();
    case PrimitiveType::Cone:
        return Cone();
    case PrimitiveType::Plane:
        return Plane();
    case PrimitiveType::Quad:
        return Quad();
    }
    // Reached only by a value outside the enum.
    return Cube();
}

const std::shared_ptr<Mesh>& Mesh::SharedPrimitive(PrimitiveType type) {
    // One slot per PrimitiveType, built at first request; a new type needs a larger array.
    static std::array<std::shared_ptr<Mesh>, 7> shared;
    auto& m = shared[size_t(type)];
    if (!m) m = CreatePrimitive(type);
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int segments, int rings) {
    return LatLong("Sphere", segments < 3 ? 3 : segments, rings < 2 ? 2 : rings, 0.5f, 0);
}

} // namespace engine
