#pragma once
// SpectrumFixer's template ("MiniGame.SpectrumFixer"): the manager and its
// animator on the root, the camera, a full-screen touch area, and the radio
// built from primitives: two wave screens (the target above, the player's
// below), the percentage over two bars, two numbered lights over two knobs
// and a hand that travels from the first knob to the second. The intro's
// hint sits on layer 9; the finish's notes rise above the radio.
#include "content/minigames/RadioFixer/RadioFixerLevelData.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::spectrumfixer {

inline constexpr const char* MiniGameTemplateName = "MiniGame.SpectrumFixer";
// Points of each wave; the rules hold at most 400.
inline constexpr int WaveLength = 120;
// Knob bounds in degrees: the drag runs 40 past them, so ±60 lets the
// amplitude reach 2.5 (±1 would stop it at 1.025, short of the goal).
inline constexpr float KnobBound = 60.0f;
inline constexpr float KnobStep = 0.05f;

// The level files, relative to the content folder, in level order.
const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<LevelPlan>& Levels();

engine::Template MakeMiniGameTemplate();

} // namespace heist::content::spectrumfixer
