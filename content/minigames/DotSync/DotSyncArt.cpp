/*
 * Builds DotSync's slot and plate meshes from triangle fans and strips, and hands them with flat
 * unlit colours to the shared art helpers. Each builder lists its points in the x-y plane at one
 * depth, joins them through AddTwoSided and ends in Finish, which makes the mesh. The disc, ring
 * and star are built on first use and then shared by all callers, while a plate is made anew on
 * each call because its size varies. Negative z is toward the camera.
 */
#include "content/minigames/DotSync/DotSyncArt.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace heist::content::dotsync {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Triangles of both windings: the board is seen from its front only, but the
// tilt and the camera's flight never have to care which way a face points.
void AddTwoSided(std::vector<int>& triangles, int a, int b, int c) {
    triangles.insert(triangles.end(), {a, b, c, a, c, b});
}

// Both windings share the same vertices, so back faces carry the front's normal (0, 0, -1) too.
std::shared_ptr<engine::Mesh> Finish(const std::string& name, const std::vector<Vector3>& vertices,
                                     const std::vector<int>& triangles) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(vertices);
    std::vector<Vector3> normals(vertices.size(), Vector3(0, 0, -1));
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return mesh;
}

// A ring from inner to outer radius (inner 0: a disc), at depth z.
std::shared_ptr<engine::Mesh> Annulus(const std::string& name, float inner, float outer, float z,
                                      int segments) {
    // Each segment adds its outer point and then its inner one, so outer points have even indices
    // and inner points odd ones. The triangle loop relies on that order.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < segments; ++i) {
        float a = engine::Mathf::PI * 2.0f * float(i) / float(segments);
        vertices.emplace_back(std::cos(a) * outer, std::sin(a) * outer, z);
        vertices.emplace_back(std::cos(a) * inner, std::sin(a) * inner, z);
    }
    for (int i = 0; i < segments; ++i) {
        // The modulo closes the ring on its first pair: with 32 segments, i = 31 joins points 62
        // and 63 to 0 and 1.
        int o0 = i * 2, i0 = i * 2 + 1, o1 = ((i + 1) % segments) * 2, i1 = o1 + 1;
        AddTwoSided(triangles, o0, o1, i0);
        // For a disc all inner points lie at the centre, so this second triangle would have no
        // area; the first one alone fills the slice.
        if (inner > 0.0f) AddTwoSided(triangles, i0, o1, i1);
    }
    return Finish(name, vertices, triangles);
}

} // namespace

std::shared_ptr<engine::Material> FlatMaterial(const Color& color) {
    return art::FlatMaterial("DotSync", color, {art::Shading::Unlit, false});
}

// The static is built once and returned by reference, so a change to the mesh shows wherever it is
// used.
const std::shared_ptr<engine::Mesh>& DiscMesh() {
    // 0.15 world units across at the slot's 0.5, 0.02 toward the camera.
    static const auto mesh = Annulus("DotSync Disc", 0.0f, 0.15f, -0.04f, 32);
    return mesh;
}

const std::shared_ptr<engine::Mesh>& RingMesh() {
    // At the target's 0.25: an open ring 0.2 units across, the line gap inside it.
    static const auto mesh = Annulus("DotSync Ring", 0.56f, 0.8f, -0.08f, 40);
    return mesh;
}

const std::shared_ptr<engine::Mesh>& StarMesh() {
    static const auto mesh = [] {
        // At the star slot's 15: 0.21 units from tip to tip.
        constexpr float outer = 0.014f, inner = 0.006f, z = -0.0015f;
        std::vector<Vector3> vertices{Vector3(0, 0, z)};
        std::vector<int> triangles;
        // Ten rim points 36 degrees apart, starting straight up: even ones are tips, odd ones the
        // notches between them. Tips therefore stand at 90, 162, 234, 306 and 378 degrees.
        for (int i = 0; i < 10; ++i) {
            float a = engine::Mathf::PI * 0.5f + engine::Mathf::PI * float(i) / 5.0f;
            float r = i % 2 == 0 ? outer : inner;
            vertices.emplace_back(std::cos(a) * r, std::sin(a) * r, z);
        }
        for (int i = 0; i < 10; ++i)
            AddTwoSided(triangles, 0, 1 + i, 1 + (i + 1) % 10);
        return Finish("DotSync Star", vertices, triangles);
    }();
    return mesh;
}

// The radius must not exceed either half size, or the corner centres cross over and the outline
// folds. At radius 0 each corner's points coincide and the plate is a plain rectangle.
std::shared_ptr<engine::Mesh> PlateMesh(float halfWidth, float halfHeight, float radius) {
    std::vector<Vector3> vertices{Vector3(0, 0, 0)};
    std::vector<int> triangles;
    constexpr int perCorner = 8;
    // Corner centres run counter-clockwise from the top right, matching the quarter turn each
    // corner sweeps below. With half width 2 and radius 0.5 the first centre is at x 1.5, and its
    // arc starts at x 2.
    const float cx[4] = {halfWidth - radius, -(halfWidth - radius), -(halfWidth - radius),
                         halfWidth - radius};
    const float cy[4] = {halfHeight - radius, halfHeight - radius, -(halfHeight - radius),
                         -(halfHeight - radius)};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= perCorner; ++i) {
            float a = engine::Mathf::PI * 0.5f * (float(corner) + float(i) / float(perCorner));
            vertices.emplace_back(cx[corner] + std::cos(a) * radius, cy[corner] + std::sin(a) * radius, 0.0f);
        }
    // The centre, vertex 0, is not part of the rim: four corners of nine points give 36. The
    // straight edges come from joining one corner's last point to the next one's first.
    int rim = int(vertices.size()) - 1;
    for (int i = 0; i < rim; ++i)
        AddTwoSided(triangles, 0, 1 + i, 1 + (i + 1) % rim);
    return Finish("DotSync Plate", vertices, triangles);
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller("DotSync", name);
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(const std::shared_ptr<engine::Mesh>& mesh, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler) {
    return art::Shape("DotSync", mesh, name, parent, position, scale, color, euler,
                      {{art::Shading::Unlit, false}});
}

} // namespace heist::content::dotsync
