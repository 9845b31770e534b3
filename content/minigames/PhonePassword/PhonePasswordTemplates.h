#pragma once
// PhonePassword's template ("MiniGame.PhonePassword"), built from
// primitives and procedural sprites: an orthographic camera over a table,
// the thief who hands the phone over (the intro), the phone with its three
// pages (the 3 x 3 pattern grid over a paintable surface, the 1-9 PIN pad,
// the home page), and the two hint papers drawn from the layout. With no
// layout it builds nothing playable (logged).
#include "content/minigames/PhonePassword/PhonePasswordLayout.h"
#include "engine/core/Template.h"

namespace heist::content::phonepassword {

inline constexpr const char* MiniGameTemplateName = "MiniGame.PhonePassword";
// Half the view's height, and the least half width every phone shape shows.
inline constexpr float CameraHalfHeight = 6.2f;
inline constexpr float CameraHalfWidth = 2.75f;
inline constexpr float CircleSpacing = 0.95f;

engine::Template MakeMiniGameTemplate(const PhoneLayout& layout);

} // namespace heist::content::phonepassword
