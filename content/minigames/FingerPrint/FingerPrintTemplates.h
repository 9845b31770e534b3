#pragma once
// FingerPrint's template ("MiniGame.FingerPrint"), built from primitives: a
// dark glass scanner on a desk, a dusting brush with its dust, and a row of
// three print cards under the glass for each phase; the second phase's
// glass slides in from the right. The whole canvas is the joystick surface
// the brush is steered from. The camera keeps the glass and the cards whole
// between the HUD and the banner bands.
#include "engine/core/Template.h"
#include "engine/math/Color.h"

namespace heist::content::fingerprint {

inline constexpr const char* MiniGameTemplateName = "MiniGame.FingerPrint";
inline constexpr const char* Owner = "FingerPrint";
// The glass the brush dusts, centred on the world origin.
inline constexpr float GlassWidth = 3.0f;
inline constexpr float GlassHeight = 4.0f;
inline constexpr float CardsY = -3.6f;
inline constexpr float CardSpacing = 1.3f;
inline constexpr float PainterRadius = 0.4f;

struct Palette {
    static constexpr engine::Color Desk{0.16f, 0.19f, 0.26f};
    static constexpr engine::Color DeskLine{0.19f, 0.22f, 0.30f};
    static constexpr engine::Color Frame{0.32f, 0.34f, 0.40f};
    static constexpr engine::Color Back{0.04f, 0.05f, 0.07f};
    static constexpr engine::Color Revealed{0.98f, 0.93f, 0.78f, 0.0f};
    static constexpr engine::Color Card{0.97f, 0.96f, 0.92f};
    static constexpr engine::Color Ink{0.13f, 0.16f, 0.34f};
    static constexpr engine::Color Green{0.25f, 0.80f, 0.38f};
    static constexpr engine::Color Red{0.90f, 0.25f, 0.22f};
    static constexpr engine::Color Handle{0.55f, 0.20f, 0.16f};
    static constexpr engine::Color Ferrule{0.78f, 0.74f, 0.66f};
    static constexpr engine::Color Bristles{0.36f, 0.27f, 0.20f};
    static constexpr engine::Color White{0.96f, 0.96f, 0.96f};
};

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::fingerprint
