#pragma once
// MatchAndFlick's template ("MiniGame.MatchAndFlick"), built from primitives
// on the one layout: a storeroom seen over the thief's hand, which holds a
// lit match; the barrels of the layout on crates in the aim plane, a miss
// wall just behind that plane so every path ends in something, the drawn
// path from the hand to the crosshair, the two-colour crosshair, and the
// touch canvas that takes the drag anywhere on screen, with the row of the
// matches left.
#include "content/minigames/MatchAndFlick/MatchAndFlickLayout.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace heist::content::matchandflick {

inline constexpr const char* MiniGameTemplateName = "MiniGame.MatchAndFlick";
// Where the hand holds the match, where the path leaves it (at the flame),
// and the depth of the path's bend.
inline constexpr engine::Vector3 HandAt{0.5f, 1.1f, 1.2f};
inline constexpr engine::Vector3 PathStart{0.48f, 1.55f, 1.45f};
inline constexpr float BendZ = 8.5f;

engine::Template MakeMiniGameTemplate(const Layout& layout);

} // namespace heist::content::matchandflick
