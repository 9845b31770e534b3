#pragma once
// DogEscape's templates: the minigame ("MiniGame.DogEscape") with the run
// controller, the camera, the tap area, the tutorial hand, the dog and the
// two skin sets of the thief; and one track template a level file
// ("DogEscape.Track<N>"): the ground, the scenery, the obstacles with their
// pass triggers and knock-back points, the tutorial points, the pick-ups
// and the finish van. Units are the runner's: he runs 36 a second and a
// jump rises about 27.
#include "content/minigames/DogEscape/DogEscapeLevelData.h"
#include "engine/core/Template.h"

#include <vector>

namespace heist::content::dogescape {

inline constexpr const char* MiniGameTemplateName = "MiniGame.DogEscape";
// The runner's capsule: he stands on ground whose top is at y 0.
inline constexpr float RunnerHeight = 7.0f;
inline constexpr float RunnerRadius = 1.2f;
inline constexpr float RunnerSkin = 0.08f;
// The lowest a pass trigger starts: above the standing runner's head.
inline constexpr float PassClearance = RunnerHeight + 2.0f;
inline constexpr float TrackHalfWidth = 8.0f;

engine::Template MakeTrackTemplate(const TrackPlan& track, int index);
engine::Template MakeMiniGameTemplate(const std::vector<TrackPlan>& tracks);

} // namespace heist::content::dogescape
