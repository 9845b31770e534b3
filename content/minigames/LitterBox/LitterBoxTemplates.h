#pragma once
// LitterBox's template ("MiniGame.LitterBox"), built from primitives: one
// layout. A walled litter box of sand with five lumps on layer 17, its
// wall on the bin's side only a step high; the sunken bin beside it (+x)
// with its counting trigger; the hand with the scoop, a kinematic tray
// open towards the bin that rides just above the sand; the clean effect;
// the intro that brings the hand in and ends with its event; the camera
// and the touch canvas. The scoop's target moves on the plane y = 0.
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace heist::content::litterbox {

inline constexpr const char* MiniGameTemplateName = "MiniGame.LitterBox";
inline constexpr float SandTop = -0.30f;
inline constexpr float BoxMinX = -1.3f;
inline constexpr float BoxMaxX = 0.75f;
inline constexpr float BoxHalfDepth = 0.8f;
inline constexpr float BinMinX = 0.85f;
inline constexpr float BinMaxX = 1.75f;
inline constexpr float BinHalfDepth = 0.6f;
// The scoop's target box.
// The tray's back reaches into the left wall, behind a lump lying against it.
inline constexpr float ScoopMinX = -1.1f;
inline constexpr float ScoopMaxX = 1.3f;
inline constexpr float ScoopHalfDepth = 0.5f;
// Half the tray's size, and the lumps' radius.
inline constexpr float TrayHalf = 0.25f;
inline constexpr float LumpRadius = 0.075f;

// Where the lumps lie at the start (x, z on the sand).
const std::vector<engine::Vector3>& LumpPlaces();
engine::Template MakeMiniGameTemplate();

} // namespace heist::content::litterbox
