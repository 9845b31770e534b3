#pragma once
// CollectGarbage's template, built from primitives: the room (floor and
// walls), the bin at its far end with its magnet, the thief who starts the
// sweep, the alarms, the broom in his arm (the gameplay object, off until
// the camera's swoop), the camera with its intro and the touch canvas; and
// one template a level with its loose loot as dynamic bodies. Levels come
// from levels/*.json. The floor's top is the broom's plane, y = -10.
#include "content/minigames/CollectGarbage/CollectGarbageLevelFile.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::collectgarbage {

inline constexpr const char* MiniGameTemplateName = "MiniGame.CollectGarbage";
inline constexpr float FloorY = -10.0f;
inline constexpr float RoomHalfWidth = 4.4f;
inline constexpr float RoomNearZ = -6.5f;
inline constexpr float RoomFarZ = 5.6f;
inline constexpr float BinZ = 4.5f;
inline constexpr float BinCatchRadius = 1.8f;
// The broom's head lies this far ahead of its pivot (the hands).
inline constexpr float BroomReach = 1.9f;
inline constexpr float BroomStartZ = -3.6f;
inline constexpr int LootLayer = 11;
inline constexpr int BroomLayer = 12;

inline engine::Vector3 BinPosition() {
    return {0, FloorY, BinZ};
}

const std::vector<std::string>& LevelFiles();
const std::vector<LevelPlan>& Levels();
// Caught loot no longer meets the broom or its magnet; set at each level build.
void ApplyLayerRules();
engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::collectgarbage
