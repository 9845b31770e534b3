#pragma once
// DodgeThief's templates, both forms from one builder: the minigame
// ("MiniGame.DodgeThief", "MiniGame.VerticalDodgeThief") with its canvas,
// tap area and tap prompt; and one level template a level file
// ("DodgeThief.Run<N>", "DodgeThief.Slide<N>"): the corridor and the vault,
// or the facade, window, rope and vault room; the laser obstacles with
// their beams, death zones, safe zones and landing triggers; and a thief
// per skin item, each with four draggable limbs and his camera rig.
//
// Units: the thief stands 3.1 tall; a run goes along +x from x 0, a slide
// down from the window sill at y 0. A limb target moves 0.01 a pixel.
#include "content/minigames/DodgeThief/DodgeThiefLevelData.h"
#include "engine/core/Template.h"

#include <vector>

namespace heist::content::dodgethief {

inline constexpr const char* RunTemplateName = "MiniGame.DodgeThief";
inline constexpr const char* SlideTemplateName = "MiniGame.VerticalDodgeThief";
inline constexpr int ThiefCount = 2;
inline constexpr float RunSpeed = 1.4f;
// The body's height above the floor while running, and in a jump.
inline constexpr float HipHeight = 1.45f;
// Where, along the way, an obstacle's trigger and its landing lie from its beams.
inline constexpr float RunJumpBefore = 3.4f;
inline constexpr float RunLandAfter = 1.2f;
inline constexpr float SlideJumpBefore = 3.5f;
inline constexpr float SlideLandAfter = 2.4f;
// A death zone reaches this far across either side of its beam.
inline constexpr float DeathHalfWidth = 0.3f;
inline constexpr float CheckerRadius = 0.12f;
// The handle is easy to hit with a thumb.
inline constexpr float HandleRadius = 0.42f;
// The limbs, in the order of a solution's drags.
inline constexpr const char* LimbNames[LimbCount] = {"ArmA", "ArmB", "LegA", "LegB"};

const char* TemplateNameOf(DT::LevelType type);
engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
engine::Template MakeMiniGameTemplate(DT::LevelType type, const std::vector<LevelPlan>& levels);

} // namespace heist::content::dodgethief
