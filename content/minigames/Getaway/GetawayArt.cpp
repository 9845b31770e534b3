/*
 * Builds Getaway's visible objects from coloured primitives. The thin helpers pass the "Getaway"
 * name on to the shared art code, while cars take a longer path: BuildCarModel looks the look up
 * in a process-wide cache, BakeCar fills a MeshBuilder on a miss, and BakedObject hangs the
 * finished mesh under the parent. MeshBuilder keeps parallel lists of vertices, normals and
 * colours plus one triangle list, so each added piece must extend them together.
 */
#include "content/minigames/Getaway/GetawayArt.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <map>
#include <set>

namespace heist::content::getaway {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

std::shared_ptr<engine::Material> FlatMaterial(const Color& color, Shading shading) {
    return art::FlatMaterial("Getaway", color, {shading});
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler, Shading shading) {
    // Translucent pieces (skids, glass) cast no shadow.
    return art::Shape("Getaway", engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color,
                      euler, {{shading}, color.a >= 1.0f});
}

void MeshBuilder::Add(PrimitiveType type, const Vector3& position, const Vector3& scale, const Color& color,
                      const Vector3& euler) {
    const auto& unit = engine::Mesh::SharedPrimitive(type);
    if (!unit) return;
    engine::Quaternion rotation = engine::Quaternion::Euler(euler);
    engine::Matrix4x4 m = engine::Matrix4x4::TRS(position, rotation, scale);
    // Taken before this piece's vertices go in, since its triangles count from 0 within the piece.
    // With 24 vertices already stored, the piece's index 0 becomes 24; without the offset it would
    // draw the first piece's corners.
    int base = int(_vertices.size());
    const auto& v = unit->Vertices();
    const auto& n = unit->Normals();
    for (size_t i = 0; i < v.size(); ++i) {
        _vertices.push_back(m.MultiplyPoint3x4(v[i]));
        // A primitive with fewer normals than vertices gets straight-up ones, which keeps the
        // normals list as long as the vertex list.
        Vector3 normal = i < n.size() ? n[i] : Vector3::Up();
        // Normals go through the inverse scale, then the rotation.
        Vector3 scaled(scale.x != 0 ? normal.x / scale.x : 0, scale.y != 0 ? normal.y / scale.y : 0,
                       scale.z != 0 ? normal.z / scale.z : 0);
        // A normal (0.6, 0.8, 0) on a piece scaled (2, 1, 1) becomes (0.3, 0.8, 0), then about
        // (0.35, 0.94, 0) once normalised. A zero scale gives a zero component instead of a
        // division by zero.
        _normals.push_back((rotation * scaled).Normalized());
        _colors.push_back(color);
    }
    for (int t : unit->AllTriangles())
        _triangles.push_back(base + t);
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices(_vertices);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    mesh->SetTriangles(_triangles);
    return mesh;
}

GameObject* BakedObject(const std::string& name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                        bool receiveShadows) {
    GameObject* go = Node(name, parent);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // White adds no tint of its own, so the colours stored per vertex decide what is seen, and
    // baked objects can ask for the same material.
    renderer->SetSharedMaterial(FlatMaterial(Color::White()));
    renderer->ReceiveShadows = receiveShadows;
    return go;
}

namespace {
std::shared_ptr<engine::Mesh> BakeCar(const CarLook& look);
} // namespace

// Width, height and length in x, y, z. BakeCar takes only width and length from here and sets its
// own heights; the height serves the trigger boxes. Saloon, or a value outside the enum, falls
// through to the last return.
Vector3 CarSize(CarKind kind) {
    switch (kind) {
    case CarKind::Sport:
        return {1.7f, 1.0f, 3.6f};
    case CarKind::Van:
        return {1.9f, 1.9f, 4.4f};
    case CarKind::Police:
        return {1.8f, 1.3f, 3.9f};
    case CarKind::Saloon:
        break;
    }
    return {1.8f, 1.3f, 3.8f};
}

GameObject* BuildCarModel(GameObject* parent, const CarLook& look) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
    // The key spells out the whole CarLook, because cars with equal keys share one mesh. A new
    // field that changes the shape or colours must join it, or the first car baked would decide
    // the look of the others.
    std::string key = std::to_string(int(look.Kind)) + look.Body.ToHex(true) + look.Trim.ToHex(true);
    auto& mesh = cache[key];
    if (!mesh) mesh = BakeCar(look);
    return BakedObject("Model", parent, mesh);
}

namespace {
std::shared_ptr<engine::Mesh> BakeCar(const CarLook& look) {
    MeshBuilder b;
    Vector3 size = CarSize(look.Kind);
    float w = size.x, l = size.z;
    float wheelR = look.Kind == CarKind::Van ? 0.38f : 0.34f;
    // The underside of the body. A saloon has wheels of radius 0.34, so its body runs from 0.39 to
    // 0.89 and its cabin on to 1.39.
    float bodyY = wheelR + 0.05f;
    float bodyH = look.Kind == CarKind::Sport ? 0.42f : look.Kind == CarKind::Van ? 1.25f : 0.5f;
    b.Add(PrimitiveType::Cube, {0, bodyY + bodyH * 0.5f, 0}, {w, bodyH, l}, look.Body);
    // The cabin: glass with a roof, set back on a sports car, forward on a van.
    float cabinH = look.Kind == CarKind::Sport ? 0.38f : look.Kind == CarKind::Van ? 0.0f : 0.5f;
    // Zero cabin height marks the van, whose 1.25 tall body already holds the cabin, so it gets
    // window panels instead.
    if (cabinH > 0) {
        float cabinZ = look.Kind == CarKind::Sport ? -0.35f : -0.15f;
        float cabinL = l * (look.Kind == CarKind::Sport ? 0.42f : 0.5f);
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH + cabinH * 0.5f, cabinZ}, {w * 0.82f, cabinH, cabinL},
              Palette::Glass);
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH + cabinH + 0.03f, cabinZ - 0.05f},
              {w * 0.84f, 0.06f, cabinL * 0.8f}, look.Body);
    } else {
        // The panel is 0.02 thick and centred 0.01 beyond the nose, so its back lies on the body's
        // face and the glass stands clear of it.
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH * 0.78f, l * 0.5f + 0.01f},
              {w * 0.8f, bodyH * 0.3f, 0.02f}, Palette::Glass);
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH * 0.75f, -l * 0.5f - 0.01f},
              {w * 0.7f, bodyH * 0.28f, 0.02f}, Palette::Glass);
    }
    // A stripe down the middle of the sports car; a bumper on the others.
    if (look.Kind == CarKind::Sport)
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH + 0.005f, l * 0.22f}, {w * 0.22f, 0.02f, l * 0.5f},
              look.Trim);
    else
        b.Add(PrimitiveType::Cube, {0, bodyY + 0.08f, -l * 0.5f - 0.04f}, {w, 0.16f, 0.1f}, look.Trim);
    for (float side : {-1.0f, 1.0f}) {
        b.Add(PrimitiveType::Cube, {side * w * 0.32f, bodyY + bodyH * 0.6f, l * 0.5f + 0.01f},
              {0.32f, 0.14f, 0.03f}, Palette::Light);
        b.Add(PrimitiveType::Cube, {side * w * 0.34f, bodyY + bodyH * 0.6f, -l * 0.5f - 0.01f},
              {0.3f, 0.14f, 0.03f}, Palette::Brake);
        for (float end : {-1.0f, 1.0f}) {
            // Centred at one wheel radius, so the tyre rests on y 0. A saloon's wheels stand at x
            // ±0.82 and z ±1.216; the 90 degree turn below lays the cylinder's axis across the
            // car.
            Vector3 at(side * (w * 0.5f - 0.08f), wheelR, end * l * 0.32f);
            b.Add(PrimitiveType::Cylinder, at, {wheelR * 2, 0.13f, wheelR * 2}, Palette::Tyre, {0, 0, 90});
            b.Add(PrimitiveType::Cylinder, at + Vector3(side * 0.13f, 0, 0), {wheelR, 0.02f, wheelR},
                  Palette::Hub, {0, 0, 90});
        }
    }
    if (look.Kind == CarKind::Police) {
        // Slightly wider than the body, so 0.01 of the blue band shows on each side instead of
        // being buried in it.
        b.Add(PrimitiveType::Cube, {0, bodyY + bodyH * 0.5f, 0.1f}, {w + 0.02f, bodyH * 0.45f, l * 0.4f},
              Palette::PoliceBlue);
        // The top of the roof slab, 1.45 for a police car. The siren boxes are 0.16 tall, hence
        // centred 0.08 above it.
        float roof = bodyY + bodyH + cabinH + 0.06f;
        b.Add(PrimitiveType::Cube, {-0.3f, roof + 0.08f, -0.15f}, {0.5f, 0.16f, 0.3f}, Palette::SirenRed);
        b.Add(PrimitiveType::Cube, {0.3f, roof + 0.08f, -0.15f}, {0.5f, 0.16f, 0.3f}, Palette::SirenBlue);
    }
    return b.Build("GetawayCar " + std::to_string(int(look.Kind)));
}
} // namespace

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller("Getaway", name);
}

} // namespace heist::content::getaway
