#pragma once
// ThiefRunner's templates from primitives: the minigame ("MiniGame.ThiefRunner":
// manager, gameplay, touch canvas, one thief per skin with its camera) and
// one street template per level file. Streets run along +z from the start.
#include "content/minigames/ThiefRunner/ThiefRunnerLevelData.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::thiefrunner {

inline constexpr const char* MiniGameTemplateName = "MiniGame.ThiefRunner";
inline constexpr int SkinCount = 2;
inline constexpr float ThiefSpeed = 6.0f;
inline constexpr float PoliceSpeed = 5.0f;
inline constexpr float ArrestDistance = 1.0f;
inline constexpr float PoliceZoneRadius = 3.2f;
// A full-width drag moves the thief 100 x this: the whole street (and a bit) in one swipe.
inline constexpr float Sensitivity = 0.06f;
inline constexpr float SideClamp = 2.4f;

const std::vector<std::string>& StreetFiles();
// The streets that loaded, in order; a file that does not is logged and left out.
const std::vector<StreetPlan>& Streets();

engine::Template MakeStreetTemplate(const StreetPlan& street, int index);
engine::Template MakeMiniGameTemplate(const std::vector<StreetPlan>& streets);

} // namespace heist::content::thiefrunner
