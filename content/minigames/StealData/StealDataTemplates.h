#pragma once
// The office templates, built from primitives: "MiniGame.StealData" (a data
// bar, a thief per skin) and "MiniGame.StealDiamonds" (a row of diamonds
// flying to the bag, one thief). Seen from the side: the vent in the ceiling
// on the left above the laptop, the owner at his desk on the right with his
// back to the thief; every level is a child of the gameplay, inactive.
#include "content/minigames/StealData/StealDataLevelFile.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::stealdata {

inline constexpr const char* DataTemplateName = "MiniGame.StealData";
inline constexpr const char* DiamondsTemplateName = "MiniGame.StealDiamonds";
// Thief skins of the data set (the rewarded items of StealData).
inline constexpr int ThiefSkins = 2;

const std::vector<std::string>& DataLevelFiles();
const std::vector<std::string>& DiamondLevelFiles();
const std::vector<LevelPlan>& DataLevels();
const std::vector<LevelPlan>& DiamondLevels();

engine::Template MakeTemplate(bool diamonds, const std::vector<LevelPlan>& levels);

} // namespace heist::content::stealdata
