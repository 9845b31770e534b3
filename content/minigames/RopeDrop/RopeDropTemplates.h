#pragma once
// RopeDrop's template ("MiniGame.RopeDrop"): a brick wall seen from the
// side of its face, the thief hanging from the roof on a simulated rope,
// the red spiked obstacles, the coins and the chequered finish line at the
// foot; the camera rig rides on the thief. Each level is its own template
// built from its JSON plan.
#include "content/minigames/RopeDrop/RopeDropLevelData.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace heist::content::ropedrop {

inline constexpr const char* MiniGameTemplateName = "MiniGame.RopeDrop";
inline constexpr int LevelCount = 2;
inline constexpr const char* Owner = "RopeDrop";
inline constexpr const char* LevelNamePrefix = "RopeDropLevel";

// The camera's place on the rig, beside and in front of the thief.
inline constexpr engine::Vector3 CameraOffset{30.0f, 4.0f, -20.0f};
// The thief's trigger box, around his body in front of the wall.
inline constexpr engine::Vector3 BodyCenter{0.0f, 0.0f, -0.8f};
inline constexpr engine::Vector3 BodySize{2.0f, 5.0f, 1.4f};
// His feet below the rope's end point.
inline constexpr float FeetBelow = 3.0f;

struct Palette {
    static constexpr engine::Color Sky{0.62f, 0.80f, 0.95f};
    static constexpr engine::Color Brick{0.74f, 0.42f, 0.32f};
    static constexpr engine::Color BrickDark{0.60f, 0.32f, 0.25f};
    static constexpr engine::Color Window{0.30f, 0.42f, 0.58f};
    static constexpr engine::Color Frame{0.92f, 0.90f, 0.85f};
    static constexpr engine::Color Roof{0.35f, 0.35f, 0.40f};
    static constexpr engine::Color Ground{0.38f, 0.40f, 0.42f};
    static constexpr engine::Color Chequer{0.10f, 0.10f, 0.12f};
    static constexpr engine::Color White{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Danger{0.90f, 0.12f, 0.12f};
    static constexpr engine::Color Spike{0.98f, 0.85f, 0.85f};
    static constexpr engine::Color Gold{1.0f, 0.82f, 0.12f};
    static constexpr engine::Color Suit{0.14f, 0.14f, 0.18f};
    static constexpr engine::Color Stripe{0.95f, 0.95f, 0.95f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Mask{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color Rope{0.80f, 0.62f, 0.30f};
    static constexpr engine::Color Dust{0.85f, 0.82f, 0.76f};
};

engine::Template MakeLevelTemplate(const LevelPlan& plan, int index);
engine::Template MakeMiniGameTemplate();

} // namespace heist::content::ropedrop
