/*
 * Rebuilds one block's mesh and colliders from a set of outlines. Simplification yields the kept
 * polygons and, in the same pass, the open chains; the polygons become the front face, the chains
 * become side walls and colliders. The polygons stay stored as the input of the next cut, so
 * successive cuts add up. Front vertices are written first and wall vertices after them, and the
 * triangle indices rely on that layout.
 */
#include "minigames/terrain/DestructibleBlock.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "minigames/terrain/Triangulate.h"

#include <cstdlib>

namespace MiniGame::TerrainCore {

namespace {
// Force-no-motion, as the renderer's game data names it.
constexpr int ForcedNoMotion = 2;
} // namespace

void DestructibleBlock::Awake() {
    CreateParts();
}

void DestructibleBlock::CreateParts() {
    // The mesh doubles as the flag that the parts exist, so Awake and later callers can all come
    // here. A filter or renderer already on the object is reused.
    if (mesh) return;
    mesh = std::make_shared<engine::Mesh>("DestructibleBlock");
    mesh->MarkDynamic();
    auto* go = GetGameObject();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<engine::MeshFilter>();
    filter->SetMesh(mesh);
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
    meshRenderer = renderer;
}

void DestructibleBlock::SetMaterial(std::shared_ptr<engine::Material> material) {
    // The renderer may not exist yet if this runs before Awake.
    CreateParts();
    engine::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    r->SetSharedMaterial(std::move(material));
    r->CastShadows = false;
    r->UseLightProbes = false;
    r->ReflectionProbeUsage = 0;
    r->MotionVectorGenerationMode = ForcedNoMotion;
}

// Replaces the block's whole state. inPolygons must not be this block's own polygons, which are
// cleared before it is read. An empty list leaves an empty mesh and removes the colliders, which
// is how a fully eaten block ends.
void DestructibleBlock::UpdateGeometryWithMoreVertices(const std::vector<Polygon>& inPolygons, float width,
                                                       float height, float depth,
                                                       const BlockSimplification& simplification) {
    CreateParts();
    polygons.clear();
    _edges.clear();
    size_t frontCount = 0;
    for (const Polygon& p : inPolygons) {
        if (auto kept = simplification.Execute(p, _edges)) {
            frontCount += kept->size();
            polygons.push_back(std::move(*kept));
        }
    }
    size_t wallSegments = 0;
    // Execute appends chains of at least 2 points, so the unsigned subtraction cannot wrap. A
    // chain of n points has n - 1 wall pieces, each with 4 vertices and 6 indices.
    for (const EdgeChain& chain : _edges)
        wallSegments += chain.size() - 1;

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    vertices.reserve(frontCount + 4 * wallSegments);
    uvs.reserve(frontCount + 4 * wallSegments);
    std::vector<int> triangles;
    std::vector<int> wallIndices;
    wallIndices.reserve(6 * wallSegments);

    // Written in reverse: outers come back from the clipper counter-clockwise,
    // and front faces turn clockwise.
    std::vector<int> starts;
    starts.reserve(polygons.size() + 1);
    for (const Polygon& p : polygons) {
        starts.push_back(int(vertices.size()));
        for (auto it = p.rbegin(); it != p.rend(); ++it) {
            engine::Vector2 f = VectorEx::ToVector2f(*it);
            vertices.emplace_back(f.x, f.y, 0.0f);
            // Points are in terrain coordinates, so when width and height are the whole slab's,
            // one texture runs on across blocks: x = 2.5 on a width of 10 gives u = 0.25.
            uvs.emplace_back(width > 0 ? f.x / width : 0.0f, height > 0 ? f.y / height : 0.0f);
        }
    }
    // The extra entry closes the last outline, so outline i spans starts[i] up to starts[i + 1]
    // for every i.
    starts.push_back(int(vertices.size()));
    TriangulateFront(vertices, starts, triangles);

    for (const EdgeChain& chain : _edges) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            // Each piece gets four vertices of its own, shared neither with the front face nor
            // with the next piece. That lets them carry their own texture coordinates and normals.
            int base = int(vertices.size());
            const engine::Vector2& a = chain[i];
            const engine::Vector2& b = chain[i + 1];
            vertices.emplace_back(a.x, a.y, 0.0f);
            vertices.emplace_back(a.x, a.y, depth);
            vertices.emplace_back(b.x, b.y, 0.0f);
            vertices.emplace_back(b.x, b.y, depth);
            for (int k = 0; k < 4; ++k)
                uvs.emplace_back(0.0f, 0.0f);
            int a0 = base, a1 = base + 1, b0 = base + 2, b1 = base + 3;
            // Two triangles with the same winding cover the quad; they share the diagonal b0-a1.
            // Swapping two indices in one of them would turn it to face the other way.
            wallIndices.insert(wallIndices.end(), {a0, b0, a1, b0, b1, a1});
        }
    }
    triangles.insert(triangles.end(), wallIndices.begin(), wallIndices.end());

    // Cleared first, so that indices of the previous, perhaps larger, shape do not meet a shorter
    // vertex list.
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    UpdateColliders(_edges);
}

// Each outer outline with the holes that lie in it becomes one ring; an
// outline without holes keeps the plain run.
void DestructibleBlock::TriangulateFront(const std::vector<engine::Vector3>& vertices,
                                         const std::vector<int>& starts, std::vector<int>& triangles) const {
    // The sign of the area tells the kinds apart: positive is an outer outline, negative a hole,
    // and zero is left out of the front face.
    size_t count = polygons.size();
    std::vector<double> area(count);
    for (size_t i = 0; i < count; ++i)
        area[i] = ClipperLib::Area(polygons[i]);
    // A hole belongs to the smallest outer outline around its first point.
    std::vector<std::vector<size_t>> holesOf(count);
    for (size_t h = 0; h < count; ++h) {
        if (area[h] >= 0 || polygons[h].empty()) continue;
        size_t owner = count;
        for (size_t o = 0; o < count; ++o) {
            if (area[o] <= 0) continue;
            // PointInPolygon gives 0 for outside and -1 for on the edge, so a hole that touches an
            // outline still counts as in it.
            if (ClipperLib::PointInPolygon(polygons[h][0], polygons[o]) == 0) continue;
            // With outer outlines of area 100 and 20 both around the hole, the one of 20 takes it.
            // A hole with no outline around it is dropped.
            if (owner == count || area[o] < area[owner]) owner = o;
        }
        if (owner < count) holesOf[owner].push_back(h);
    }
    // Pairs each integer point with the index of its mesh vertex. The vertices were written back
    // to front, so with starts[i] = 10 and 4 points, vertex 10 goes with p[3] and vertex 13 with
    // p[0].
    auto ring = [&](size_t i) {
        std::vector<Triangulate::RingVertex> r;
        const Polygon& p = polygons[i];
        r.reserve(p.size());
        for (size_t k = 0; k < p.size(); ++k)
            r.push_back({starts[i] + int(k), p[p.size() - 1 - k]});
        return r;
    };
    for (size_t o = 0; o < count; ++o) {
        if (area[o] <= 0) continue;
        bool complete = true;
        if (holesOf[o].empty()) {
            complete = Triangulate::Execute(vertices, starts[o], starts[o + 1], triangles);
        } else {
            std::vector<std::vector<Triangulate::RingVertex>> holes;
            for (size_t h : holesOf[o])
                holes.push_back(ring(h));
            complete = Triangulate::Execute(vertices, Triangulate::BridgeHoles(ring(o), holes), triangles);
        }
        if (!complete)
            engine::Log::Warning(engine::LogContext{DebugName()},
                                 "an outline crosses itself; its front face has a gap");
    }
}

void DestructibleBlock::UpdateColliders(const std::vector<EdgeChain>& edgesList) {
    // Colliders already being destroyed are dropped before counting, so that the two loops below
    // leave exactly one usable collider per chain.
    std::erase_if(colliders, [](const engine::Ref<engine::EdgeCollider2D>& c) { return c.IsDestroying(); });
    while (colliders.size() < edgesList.size())
        colliders.push_back(GetGameObject()->AddComponent<engine::EdgeCollider2D>());
    while (colliders.size() > edgesList.size()) {
        // Fetched before pop_back, which discards the reference.
        engine::EdgeCollider2D* surplus = colliders.back().Get();
        colliders.pop_back();
        // Out of the world now, not at the end of the frame: the ground is gone.
        surplus->SetEnabled(false);
        engine::Object::Destroy(surplus);
    }
    // Matched by index alone: a collider may follow a different stretch of the outline after a
    // rebuild.
    for (size_t i = 0; i < edgesList.size(); ++i)
        colliders[i]->SetPoints(edgesList[i]);
}

} // namespace MiniGame::TerrainCore
