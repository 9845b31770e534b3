#pragma once
// SandPaint's template, built from primitives: the picture board seen from
// above with up to MaxAreas area quads (each over the whole picture, its
// collider on a layer of its own so only its tube's sand lands on it), the
// peel-off covers, the outline, the spoon carrying the level's tubes, and
// the canvas with the colour buttons, the reference picture, the result
// labels, the stars and the skip and next-level buttons.
#include "content/minigames/SandPaint/SandPaintLevelData.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::sandpaint {

inline constexpr const char* MiniGameName = "SandPaint";
inline constexpr int MaxAreas = 3;
// Area i's collider layer; its tube's sand collides with that layer only.
inline constexpr int FirstAreaLayer = 8;

const std::vector<std::string>& LevelFiles();
// The levels that loaded (a bad file is logged and left out).
const std::vector<LevelPlan>& Levels();
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::sandpaint
