/*
 * Holds the colours and the two helpers with which the shop template builds all it shows. Shape
 * makes one coloured primitive under a parent, and Controller fetches an animator controller by
 * name. Both hand the shared art code the same owner name, so the builders need not repeat it.
 */
#pragma once
// The shop's look: flat colours on primitive meshes, and its clips.
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/render/Mesh.h"

namespace heist::content::collectunnoticed {

// With unlit shading no light parts one surface from the next, so touching parts need shades of
// their own. FloorTile is Floor raised by about 0.05 a channel, and BagInside is much darker than
// Bag so that the bag reads as hollow. Some entries serve twice: Wall is also the camera's
// background, Window the door's glass, and Box and Bottle colour the goods on the shelves.
struct Palette {
    static constexpr engine::Color Wall{0.93f, 0.86f, 0.72f};
    static constexpr engine::Color Floor{0.55f, 0.42f, 0.32f};
    static constexpr engine::Color FloorTile{0.60f, 0.47f, 0.36f};
    static constexpr engine::Color Counter{0.62f, 0.36f, 0.22f};
    static constexpr engine::Color CounterTop{0.80f, 0.56f, 0.36f};
    static constexpr engine::Color Shelf{0.50f, 0.30f, 0.18f};
    static constexpr engine::Color Window{0.55f, 0.80f, 0.95f};
    static constexpr engine::Color Door{0.35f, 0.55f, 0.45f};
    static constexpr engine::Color Apron{0.20f, 0.55f, 0.40f};
    static constexpr engine::Color Shirt{0.95f, 0.95f, 0.92f};
    static constexpr engine::Color Trousers{0.25f, 0.27f, 0.35f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Hair{0.35f, 0.22f, 0.12f};
    static constexpr engine::Color Eye{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color ThiefSuit{0.14f, 0.14f, 0.18f};
    static constexpr engine::Color ThiefMask{0.10f, 0.10f, 0.12f};
    static constexpr engine::Color Bag{0.45f, 0.30f, 0.18f};
    static constexpr engine::Color BagInside{0.22f, 0.14f, 0.08f};
    static constexpr engine::Color Money{0.35f, 0.75f, 0.35f};
    static constexpr engine::Color Sign{0.99f, 0.82f, 0.15f};
    static constexpr engine::Color SignMark{0.85f, 0.10f, 0.10f};
    static constexpr engine::Color Can{0.85f, 0.15f, 0.15f};
    static constexpr engine::Color CanLid{0.80f, 0.80f, 0.85f};
    static constexpr engine::Color Box{0.95f, 0.70f, 0.20f};
    static constexpr engine::Color BoxBand{0.20f, 0.35f, 0.80f};
    static constexpr engine::Color Bottle{0.25f, 0.65f, 0.35f};
    static constexpr engine::Color Apple{0.80f, 0.10f, 0.12f};
    static constexpr engine::Color Leaf{0.30f, 0.70f, 0.25f};
    static constexpr engine::Color Gold{0.98f, 0.80f, 0.25f};
    static constexpr engine::Color Dial{0.95f, 0.95f, 1.00f};
    static constexpr engine::Color Shadow{0.30f, 0.20f, 0.13f};
};

inline constexpr const char* ArtOwner = "CollectUnnoticed";

// The mesh is a shared primitive, so a part gets its size from scale and its tint from color,
// never from a change to the mesh. Euler is in degrees.
inline engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name,
                                 engine::GameObject* parent, const engine::Vector3& position,
                                 const engine::Vector3& scale, const engine::Color& color,
                                 const engine::Vector3& euler = {}) {
    return art::Shape(ArtOwner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color,
                      euler, {{art::Shading::Unlit}});
}

// The result can be null, so test it before giving it to an Animator, as BuildThief and BuildOwner
// do.
inline std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller(ArtOwner, name);
}

} // namespace heist::content::collectunnoticed
