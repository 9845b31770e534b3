// Meshes: the primitives' geometry, dynamic editing and its refusals, and
// the per-filter copy.
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace heist::testing {
namespace {

// Checks mesh data without drawing it: first the built-in shapes, then a small mesh edited by
// hand, then the copy a filter makes for its object. The shape tests walk a table of expected
// sizes and derive face directions and volume from the raw triangles. The editing tests start from
// a two-triangle square and watch the triangles, bounds and version number as vertices and indices
// change. Vertices have to be set before triangles, since indices are checked against them.
struct PrimitiveCase {
    PrimitiveType Type;
    const char* Name;
    // Full extent of the bounds along each axis, not half of it.
    Vector3 Size;
    // True when the surface has an inside, so that its signed volume means something; the flat
    // sheets have none.
    bool Closed;
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, "Cube", {1, 1, 1}, true},
    {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true},
    {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true},
    {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true},
    {PrimitiveType::Cone, "Cone", {1, 1, 1}, true},
    {PrimitiveType::Plane, "Plane", {10, 0, 10}, false},
    {PrimitiveType::Quad, "Quad", {1, 1, 0}, false},
};

TEST(MeshPrimitives, HaveTheirSizeUnitNormalsUVsAndOutwardWinding) {
    for (const auto& c : kPrimitives) {
        SCOPED_TRACE(c.Name);
        auto m = Mesh::CreatePrimitive(c.Type);
        // An assertion, because a mesh with no triangles would pass the winding loop below without
        // testing anything.
        ASSERT_GT(m->TriangleCount(), 0);
        EXPECT_EQ(m->Normals().size(), m->Vertices().size());
        EXPECT_EQ(m->UVs().size(), m->Vertices().size());
        Vector3 size = m->GetBounds().Size();
        EXPECT_NEAR(size.x, c.Size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.Size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.Size.z, 1e-3f);
        for (auto& n : m->Normals())
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        for (auto& uv : m->UVs()) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
        // Front faces wind clockwise seen from outside: the face normal by
        // cross(b - a, c - a) agrees with the vertex normals.
        const auto& v = m->Vertices();
        const auto& n = m->Normals();
        const auto& t = m->Triangles();
        int against = 0;
        float volume = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], d = v[size_t(t[i + 2])];
            Vector3 face = Vector3::Cross(b - a, d - a);
            // The sum of the three corner normals stands for the outward direction, as they differ
            // on curved shapes. A zero counts as a failure too, which catches triangles that have
            // collapsed to no area.
            if (Vector3::Dot(face, n[size_t(t[i])] + n[size_t(t[i + 1])] + n[size_t(t[i + 2])]) <= 0)
                ++against;
            // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
            // mesh the parts outside cancel, leaving the enclosed volume, 1 for the unit cube. It
            // turns negative if every face points inward, which the count above would miss if the
            // normals were flipped as well.
            volume += Vector3::Dot(a, Vector3::Cross(b, d)) / 6.0f;
        }
        EXPECT_EQ(against, 0);
        // Outward faces of a closed mesh enclose a positive volume.
        if (c.Closed) {
            EXPECT_GT(volume, 0.0f);
        }
    }
}

TEST(MeshPrimitives, QuadFacesMinusZAndPlaneFacesUp) {
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    for (auto& n : quad->Normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    auto plane = Mesh::CreatePrimitive(PrimitiveType::Plane);
    for (auto& n : plane->Normals())
        EXPECT_EQ(n, Vector3(0, 1, 0));
}

TEST(MeshPrimitives, SharedPrimitiveIsOneMeshCreatePrimitiveIsFresh) {
    EXPECT_EQ(Mesh::SharedPrimitive(PrimitiveType::Cube), Mesh::SharedPrimitive(PrimitiveType::Cube));
    auto a = Mesh::CreatePrimitive(PrimitiveType::Cube);
    EXPECT_NE(a, Mesh::SharedPrimitive(PrimitiveType::Cube));
    // The ids are compared as well as the pointers: a fresh mesh must not carry the id of the
    // shared one.
    EXPECT_NE(a->Id(), Mesh::SharedPrimitive(PrimitiveType::Cube)->Id());
}

TEST(MeshPrimitives, CreateSphereHasTheAskedResolution) {
    // 12 segments and 9 bands: seven full bands of 24 triangles and two pole bands of 12 make 168
    // + 24 = 192.
    auto s = Mesh::CreateSphere(12, 9);
    // Each ring band has 2 triangles a segment, except the two pole bands with 1.
    EXPECT_EQ(s->TriangleCount(), 12 * 9 * 2 - 2 * 12);
}

// A unit square in the xy plane, made of two triangles that share the edge between vertices 1 and
// 2.
class DynamicMesh : public ::testing::Test {
protected:
    Mesh m{"dyn"};
    void SetUp() override {
        const Vector3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
        m.SetVertices(v);
        const int t[] = {0, 1, 2, 2, 1, 3};
        ASSERT_TRUE(m.SetTriangles(t));
    }
};

TEST_F(DynamicMesh, BadTrianglesAreRefusedAndChangeNothing) {
    // Taken before the refused calls, so that an unchanged number shows they did not even count as
    // an edit.
    uint32_t version = m.Version();
    struct Case {
        const char* Name;
        std::vector<int> Triangles;
        int Submesh;
    } cases[] = {
        {"not a multiple of 3", {0, 1}, 0},
        {"index past the vertices", {0, 1, 4}, 0},
        {"negative index", {0, -1, 2}, 0},
        {"negative submesh", {0, 1, 2}, -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(m.SetTriangles(c.Triangles, c.Submesh));
        // A refusal is all or nothing: valid indices in a bad list, such as 0 and 1 in {0, 1, 4},
        // are not kept. Four vertices make 3 the highest valid index.
        EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
        EXPECT_EQ(m.Version(), version);
    }
}

TEST_F(DynamicMesh, EditsBumpTheVersionAndStayReadable) {
    uint32_t v0 = m.Version();
    const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    m.SetUVs(uv);
    EXPECT_GT(m.Version(), v0);
    EXPECT_EQ(m.UVs().size(), 4u);
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    m.SetColors(colors);
    EXPECT_EQ(m.Colors()[2], Color::Blue());
    m.MarkDynamic();
    EXPECT_TRUE(m.IsDynamic());
    EXPECT_EQ(m.TriangleCount(), 2);
}

TEST_F(DynamicMesh, ShrinkingTheVerticesDropsTrianglesThatPointPastThem) {
    const Vector3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Only the triangle 2, 1, 3 uses the lost vertex 3, yet the whole list goes, including 0, 1,
    // 2, which would still fit. Callers that shrink a mesh must set its triangles again.
    m.SetVertices(v);
    EXPECT_TRUE(m.Triangles().empty());
    const Vector3 more[] = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {5, 5, 5}};
    m.SetVertices(more);
    EXPECT_EQ(m.GetBounds().Max(), Vector3(5, 5, 5)) << "bounds follow the vertices";
}

TEST_F(DynamicMesh, SubmeshesKeepTheirOwnTriangles) {
    // Both submeshes index the same four vertices; only the index lists are separate, 6 + 3 = 9 in
    // total.
    const int second[] = {1, 3, 2};
    ASSERT_TRUE(m.SetTriangles(second, 1));
    EXPECT_EQ(m.SubMeshCount(), 2);
    EXPECT_EQ(m.Triangles(1), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(m.AllTriangles().size(), 9u);
    // Asking for a submesh that does not exist gives an empty list, not an error.
    EXPECT_TRUE(m.Triangles(7).empty());
    m.Clear();
    // A cleared mesh keeps one empty submesh rather than none.
    EXPECT_EQ(m.SubMeshCount(), 1);
    EXPECT_EQ(m.VertexCount(), 0);
    EXPECT_EQ(m.TriangleCount(), 0);
}

TEST(MeshNormals, RecalculateNormalsWeighsFacesByArea) {
    // A big face in the xy plane and a sliver in the yz plane share vertex 0.
    Mesh m;
    // Vertices 1 and 2 belong to the big face alone, 3 and 4 to the sliver alone, so the unmixed
    // normals can be checked beside the shared one.
    const Vector3 v[] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}};
    m.SetVertices(v);
    const int t[] = {0, 1, 2, 0, 3, 4};
    ASSERT_TRUE(m.SetTriangles(t));
    m.RecalculateNormals();
    const auto& n = m.Normals();
    // The big face's normal is -z; the sliver's is +x, 10000 times smaller in area.
    EXPECT_NEAR(n[2].z, -1.0f, 1e-5f);
    // The raw cross products are (0, 0, -100) and (0.01, 0, 0). Their sum, normalised, has x near
    // 0.0001, inside the limits below. Averaging unit normals instead would give x near 0.7.
    EXPECT_NEAR(n[0].z, -1.0f, 1e-3f);
    EXPECT_GT(n[0].x, 0.0f);
    EXPECT_LT(n[0].x, 0.01f);
    EXPECT_NEAR(n[4].x, 1.0f, 1e-5f);
}

using MeshFilterCopy = EngineTest;

TEST_F(MeshFilterCopy, MeshCopiesTheSharedMeshAtFirstAccess) {
    auto* go = GameObject::Create("Obj");
    auto* f = go->AddComponent<MeshFilter>();
    auto shared = Mesh::SharedPrimitive(PrimitiveType::Cube);
    f->SharedMesh = shared;
    auto own = f->Mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->VertexCount(), shared->VertexCount());
    // Emptying the copy is the plainest test of separation: the shared cube is one object for all
    // who ask for it, so a write reaching it would empty every other cube.
    own->Clear();
    EXPECT_GT(shared->VertexCount(), 0) << "edits stay on this object";
    EXPECT_EQ(f->Mesh(), own) << "later accesses return the same copy";
    // The field itself now holds the copy, so code that reads SharedMesh after calling Mesh no
    // longer gets the original.
    EXPECT_EQ(f->SharedMesh, own);
}

} // namespace
} // namespace heist::testing
