/*
 * Gives the lock scenes their helpers by passing calls on to the shared primitive art under the
 * group name "LockPick", and composes the thief from them. Shapes and FlatMaterial both ask for
 * unlit shading, so colours stay flat whatever the scene's light. Pieces are parented as they are
 * made, so BuildThief returns a figure already hanging under the caller's node.
 */
#include "content/minigames/LockPick/LockPickArt.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <map>
#include <set>

namespace heist::content::lockpick {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

std::shared_ptr<engine::Material> FlatMaterial(const Color& color) {
    return art::FlatMaterial("LockPick", color, {art::Shading::Unlit});
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler) {
    return art::Shape("LockPick", engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color,
                      euler, {{art::Shading::Unlit}});
}

// The yaw goes on the child Rig, so the returned node has no rotation of its own and the templates
// can put an Animator on it. The first test that fits wins: (0, 0, -1) gives 180, (-1, 0, 0) gives
// -90, and anything that fits none stays at 0, towards +z.
GameObject* BuildThief(GameObject* parent, const Vector3& at, const Vector3& facing) {
    GameObject* thief = Node("Thief", parent, at);
    // The rig faces +z; turned so the face looks along `facing`.
    float yaw = facing.x > 0.5f ? 90.0f : facing.x < -0.5f ? -90.0f : facing.z < 0 ? 180.0f : 0.0f;
    GameObject* rig = Node("Rig", thief, {}, {0, yaw, 0});
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.62f, 0}, {0.62f, 0.44f, 0.5f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f}, Palette::Skin);
    // The mask's front face lies at 0.2 + 0.07 = 0.27, where the eyes are centred, so they stand
    // half out of it.
    Shape(PrimitiveType::Cube, "Mask", rig, {0, 1.3f, 0.2f}, {0.5f, 0.12f, 0.14f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "EyeL", rig, {-0.1f, 1.3f, 0.27f}, {0.08f, 0.08f, 0.04f}, Palette::White);
    Shape(PrimitiveType::Sphere, "EyeR", rig, {0.1f, 1.3f, 0.27f}, {0.08f, 0.08f, 0.04f}, Palette::White);
    Shape(PrimitiveType::Sphere, "Nose", rig, {0, 1.2f, 0.26f}, {0.09f, 0.09f, 0.1f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", rig, {0, 1.38f, -0.02f}, {0.54f, 0.32f, 0.54f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Cube, "Bag", rig, {0, 0.72f, -0.34f}, {0.4f, 0.44f, 0.22f}, Palette::Bag);
    for (float x : {-0.36f, 0.36f}) {
        // The node sits at the shoulder with sleeve and hand below it, so turning it swings the
        // whole arm.
        GameObject* arm = Node(x < 0 ? "ArmL" : "ArmR", rig, {x, 0.95f, 0});
        Shape(PrimitiveType::Capsule, "Sleeve", arm, {0, -0.25f, 0}, {0.16f, 0.22f, 0.16f},
              Palette::ThiefBlack);
        Shape(PrimitiveType::Sphere, "Hand", arm, {0, -0.5f, 0}, {0.14f, 0.14f, 0.14f}, Palette::Skin);
    }
    return thief;
}

std::string ControllerFile(const std::string& name) {
    return "minigames/LockPick/anim/" + name + ".controller.json";
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller("LockPick", name);
}

} // namespace heist::content::lockpick
