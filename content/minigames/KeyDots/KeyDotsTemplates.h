#pragma once
// KeyDots' template ("MiniGame.KeyDots"): a front view of a brass key on a
// table (plain, wood or marble), each pin a disc on its visible track with
// its translucent ghost, the three finished keys, an orthographic camera
// fitted to the phone and the canvas. Each level is its own template built
// from its JSON plan.
#include "content/minigames/KeyDots/KeyDotsLevelData.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace heist::content::keydots {

inline constexpr const char* MiniGameTemplateName = "MiniGame.KeyDots";
inline constexpr int LevelCount = 3;
inline constexpr float PinDiameter = 0.5f;

struct Palette {
    static constexpr engine::Color Background{0.10f, 0.11f, 0.15f};
    static constexpr engine::Color Plain{0.22f, 0.26f, 0.34f};
    static constexpr engine::Color Wood{0.45f, 0.29f, 0.16f};
    static constexpr engine::Color WoodGrain{0.38f, 0.24f, 0.13f};
    static constexpr engine::Color Marble{0.86f, 0.86f, 0.88f};
    static constexpr engine::Color MarbleVein{0.68f, 0.69f, 0.74f};
    static constexpr engine::Color Brass{0.78f, 0.62f, 0.28f};
    static constexpr engine::Color BrassDark{0.55f, 0.42f, 0.16f};
    static constexpr engine::Color Track{0.16f, 0.14f, 0.12f};
    static constexpr engine::Color Pin{0.90f, 0.30f, 0.22f};
    static constexpr engine::Color PinGreen{0.22f, 0.82f, 0.36f};
    static constexpr engine::Color Ghost{1.0f, 1.0f, 1.0f, 0.4f};
    static constexpr engine::Color Gold{1.0f, 0.84f, 0.20f};
};

engine::Template MakeLevelTemplate(const LevelPlan& plan, int index);
engine::Template MakeMiniGameTemplate();

} // namespace heist::content::keydots
