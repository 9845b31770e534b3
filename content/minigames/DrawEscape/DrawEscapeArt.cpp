/*
 * Turns colours, sizes and names into the meshes, materials, textures and animator controllers
 * that the scene builders use. Shape places an object through Node and takes its material from
 * FlatMaterial, so equal colours end up on one material. Materials, the floor quad, the radar
 * sprite and the controllers are kept in function statics, and changing one of them changes it for
 * each user. FloorTexture and RadarWedge make a new object per call, since their result depends on
 * the sizes passed in.
 */
#include "content/minigames/DrawEscape/DrawEscapeArt.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace heist::content::drawescape {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The key is the colour's hex with alpha, plus a mark for unlit, so colours that round to the same
// hex share the first one's material.
std::shared_ptr<engine::Material> FlatMaterial(const Color& color, Shading shading) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    std::string key = color.ToHex(true) + (shading == Shading::Unlit ? " unlit" : "");
    auto& slot = cache[key];
    if (!slot) {
        // Alpha is tested before shading, so a translucent colour is blended even when Unlit was
        // asked for.
        engine::MaterialKind kind = color.a < 1.0f            ? engine::MaterialKind::Transparent
                                    : shading == Shading::Lit ? engine::MaterialKind::Lit
                                                              : engine::MaterialKind::Unlit;
        slot = std::make_shared<engine::Material>(kind, "DrawEscape " + key);
        slot->SetColor(color);
    }
    return slot;
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return go;
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler,
                  Shading shading) {
    GameObject* go = Node(name, parent, position, euler, scale);
    // Eyes, noses and hands are a few pixels across: a sphere of a few dozen
    // triangles looks the same there and costs the software renderer far less.
    static const std::shared_ptr<engine::Mesh> smallSphere = engine::Mesh::CreateSphere(10, 7);
    // The largest local axis decides, without the parent's scale: a sphere of 0.07 x 0.07 x 0.6
    // counts as large and gets the standard mesh.
    bool small = type == engine::PrimitiveType::Sphere && std::max({scale.x, scale.y, scale.z}) < 0.2f;
    go->AddComponent<engine::MeshFilter>()->SharedMesh =
        small ? smallSphere : engine::Mesh::SharedPrimitive(type);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color, shading));
    // Translucent markers lie on the floor: they would only smear shadows on it.
    if (color.a < 1.0f) renderer->CastShadows = false;
    // Shadows fall on the floor; small props and walls shading each other
    // would cost the software renderer a shadow lookup per pixel for nothing seen.
    renderer->ReceiveShadows = false;
    return go;
}

const std::shared_ptr<engine::Mesh>& FloorQuad() {
    static std::shared_ptr<engine::Mesh> quad = [] {
        auto m = std::make_shared<engine::Mesh>("DrawEscapeFloor");
        std::vector<Vector3> v = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
        std::vector<Vector3> n(4, Vector3::Up());
        std::vector<engine::Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Both triangles wind so that their faces point up, in line with the normals. Reversing
        // the order would turn the floor to face down.
        std::vector<int> tri = {0, 1, 2, 0, 2, 3};
        m->SetVertices(v);
        m->SetNormals(n);
        m->SetUVs(uv);
        m->SetTriangles(tri);
        return m;
    }();
    return quad;
}

// Sizes are rounded to whole texels and never fall below one. texelsPerMetre must be above zero,
// as it is used as a divisor.
std::shared_ptr<engine::Texture2D> FloorTexture(float width, float depth, int texelsPerMetre) {
    int w = std::max(1, int(std::lround(width * float(texelsPerMetre))));
    int h = std::max(1, int(std::lround(depth * float(texelsPerMetre))));
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    tex->Name = "DrawEscapeFloor";
    std::vector<engine::Color32> pixels(size_t(w) * size_t(h));
    engine::Color32 a(Palette::TileA), b(Palette::TileB), grout(Palette::Grout);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With 16 texels per metre, x 16 to 31 is tile 1 and x 16 is its grout line. Tile
            // colours alternate with the sum of the tile numbers, so (0,0) is A and (1,0) is B.
            int tx = x / texelsPerMetre, ty = y / texelsPerMetre;
            bool edge = x % texelsPerMetre == 0 || y % texelsPerMetre == 0;
            pixels[size_t(y) * size_t(w) + size_t(x)] = edge ? grout : ((tx + ty) % 2 ? b : a);
        }
    tex->SetPixels(pixels);
    tex->Apply();
    return tex;
}

const std::shared_ptr<engine::Sprite>& RadarSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        const int size = 128;
        auto tex = std::make_shared<engine::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
        tex->Name = "DrawEscapeRadar";
        float half = RadarHalfAngleDegrees * engine::Mathf::Deg2Rad;
        std::vector<engine::Color32> pixels(size_t(size) * size_t(size), engine::Color32(255, 255, 255, 0));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Measures from the middle of the texel, with the cone's tip at the bottom centre.
                // At 30 degrees the cone reaches 0.5 to each side at radius 1, which just fills
                // the sprite; a wider angle would be cut off at its sides.
                float px = (float(x) + 0.5f - size * 0.5f) / size, py = (float(y) + 0.5f) / size;
                float r = std::sqrt(px * px + py * py);
                float angle = std::atan2(std::fabs(px), py);
                // Soft one-texel rims, brighter near the police: light thrown forward.
                float rim = std::min((half - angle) * r * size, (1.0f - r) * size);
                // rim is the distance in texels to the nearer border, the straight side or the far
                // arc, and is zero or less outside the cone.
                if (rim <= 0.0f) continue;
                float alpha = std::min(1.0f, rim) * (0.78f - 0.38f * r);
                pixels[size_t(y) * size_t(size) + size_t(x)] =
                    engine::Color32(255, 255, 255, uint8_t(alpha * 255.0f));
            }
        tex->SetPixels(pixels);
        tex->Apply();
        // Using the texture size as pixels per unit makes the sprite one unit tall, so scaling it
        // by a length gives a radar of that length.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.0f},
                                      float(size), "DrawEscapeRadar");
    }();
    return sprite;
}

std::shared_ptr<const engine::PhysicsMesh> RadarWedge(float length) {
    auto mesh = std::make_shared<engine::PhysicsMesh>();
    const int arc = 6;
    float half = RadarHalfAngleDegrees * engine::Mathf::Deg2Rad;
    // Each height adds the tip and seven arc points ten degrees apart, 16 vertices in all.
    for (float y : {0.0f, 1.4f}) {
        mesh->Vertices.push_back(Vector3(0, y, 0));
        for (int i = 0; i <= arc; ++i) {
            float a = -half + 2.0f * half * float(i) / float(arc);
            mesh->Vertices.push_back(Vector3(std::sin(a) * length, y, std::cos(a) * length));
        }
    }
    // A convex hull needs only the points; one fan keeps the mesh valid.
    int ring = arc + 2;
    // ring is 8, the index of the upper tip. For i = 1 the triangles are 0, 1, 2 below and 8, 10,
    // 9 above, wound opposite ways so the two faces point apart.
    for (int i = 1; i <= arc; ++i) {
        mesh->Triangles.insert(mesh->Triangles.end(), {0, i, i + 1});
        mesh->Triangles.insert(mesh->Triangles.end(), {ring, ring + i + 1, ring + i});
    }
    return mesh;
}

// Failures are remembered as well as successes, so a bad file is neither read nor logged again,
// and it is not retried while the process runs.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    static std::set<std::string> failed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (failed.count(name)) return nullptr;
    std::string file = "minigames/DrawEscape/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(name);
        engine::Log::Error("DrawEscape: the animation {0} is missing; it plays nothing", file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(name);
        engine::Log::Error("DrawEscape: {0}", loaded.Error);
        return nullptr;
    }
    cache[name] = loaded.Controller;
    return loaded.Controller;
}

} // namespace heist::content::drawescape
