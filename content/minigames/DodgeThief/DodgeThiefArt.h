#pragma once
// DodgeThief's look: the palette, the thief's outfits (one a skin item),
// and its shapes and animator controllers, all through the shared
// primitive art under the owner "DodgeThief".
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::dodgethief {

namespace Palette {
inline constexpr engine::Color Night{0.07f, 0.08f, 0.14f, 1.0f};
inline constexpr engine::Color Floor{0.25f, 0.26f, 0.32f, 1.0f};
inline constexpr engine::Color FloorStripe{0.32f, 0.33f, 0.4f, 1.0f};
inline constexpr engine::Color Wall{0.36f, 0.38f, 0.47f, 1.0f};
inline constexpr engine::Color Brick{0.55f, 0.3f, 0.26f, 1.0f};
inline constexpr engine::Color WindowDark{0.1f, 0.12f, 0.2f, 1.0f};
inline constexpr engine::Color WindowLit{0.95f, 0.82f, 0.45f, 1.0f};
inline constexpr engine::Color Glass{0.6f, 0.85f, 1.0f, 0.45f};
inline constexpr engine::Color Steel{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr engine::Color SteelDark{0.3f, 0.32f, 0.38f, 1.0f};
inline constexpr engine::Color Gold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color Laser{1.0f, 0.12f, 0.1f, 1.0f};
inline constexpr engine::Color LaserGlow{1.0f, 0.2f, 0.15f, 0.3f};
inline constexpr engine::Color Danger{1.0f, 0.2f, 0.15f, 0.18f};
inline constexpr engine::Color Safe{0.25f, 0.95f, 0.4f, 0.3f};
inline constexpr engine::Color Correct{0.25f, 0.9f, 0.35f, 1.0f};
inline constexpr engine::Color Warning{1.0f, 0.25f, 0.15f, 1.0f};
inline constexpr engine::Color Skin{0.96f, 0.76f, 0.6f, 1.0f};
inline constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Eye{0.08f, 0.08f, 0.1f, 1.0f};
inline constexpr engine::Color Rope{0.8f, 0.65f, 0.4f, 1.0f};
inline constexpr engine::Color Shoe{0.12f, 0.12f, 0.14f, 1.0f};
} // namespace Palette

// A thief skin's colours.
struct Outfit {
    engine::Color Suit;
    engine::Color Trim;
    engine::Color Mask;
};
// Skin item 0 and 1; any other item wears item 0's.
const Outfit& OutfitOf(int item);

inline constexpr const char* Owner = "DodgeThief";

engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {}, bool lit = true);
// anim/<name>.controller.json, cached; null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);
// A camera rig's controller with the marker keys (1000 and -1000) of its
// vault shot set to `vault`; one per level, null (logged) when it cannot be
// loaded.
std::shared_ptr<engine::AnimatorController> RigController(const std::string& name, float vault);

} // namespace heist::content::dodgethief
