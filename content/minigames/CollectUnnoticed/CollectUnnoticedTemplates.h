#pragma once
// The CollectUnnoticed template: the shop (walls, counter, bag, thief), the
// camera and canvas, and one inactive level per plan with its owner and
// items. Levels come from levels/*.json.
#include "content/minigames/CollectUnnoticed/CollectUnnoticedLevelFile.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::collectunnoticed {

inline constexpr const char* TemplateName = "CollectUnnoticed";
// Where the items are dropped into the bag, and the counter's top.
inline constexpr float CounterTop = 1.0f;
inline constexpr float BagX = 1.75f;
inline constexpr float BagZ = -1.55f;

const std::vector<std::string>& LevelFiles();
const std::vector<LevelPlan>& Levels();
engine::Template MakeTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::collectunnoticed
