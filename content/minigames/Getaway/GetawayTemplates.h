#pragma once
// Getaway's templates: the minigame ("MiniGame.Getaway": manager and chase
// controller, camera, input canvas, the police convoy, one car per skin)
// and one road template per level file, built from primitives. Roads run
// along +z from the start line at the origin.
#include "content/minigames/Getaway/GetawayLevelData.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::getaway {

inline constexpr const char* MiniGameTemplateName = "MiniGame.Getaway";
inline constexpr const char* SkidmarkTemplateName = "Getaway.Skidmark";
inline constexpr float CarSpeed = 12.0f;
// Metres of sideways movement per pixel of drag, per second of frame time.
inline constexpr float SteeringGain = 1.0f;
// The police step positions behind the thief's car, far to near.
inline constexpr float PoliceSteps[] = {-9.5f, -7.5f, -5.5f};
inline constexpr int SkinCount = 2;
// The convoy's bumper, from the police cars' centre: it spans 2.15 .. 3.45 m
// ahead, in front of their noses and behind the thief's tail at the last step.
inline constexpr float PoliceBumperAhead = 2.8f;
inline constexpr float PoliceBumperDepth = 1.3f;

// The level files, relative to the content folder, in level order.
const std::vector<std::string>& RoadFiles();
// The roads that loaded, in order; a file that does not is logged and left out.
const std::vector<RoadPlan>& Roads();

engine::Template MakeRoadTemplate(const RoadPlan& road, int index);
engine::Template MakeSkidmarkTemplate();
// With a road template per entry of `roads`.
engine::Template MakeMiniGameTemplate(const std::vector<RoadPlan>& roads);

} // namespace heist::content::getaway
