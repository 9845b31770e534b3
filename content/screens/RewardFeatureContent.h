#pragma once
// The reward features the game carries but does not switch on: the tool
// strip with its three tool pieces, the two rewarded-item popups, the saga
// map of five stages and the nine-cell scratch card. Each builds under the
// screens' canvas when asked (the feature harness asks); none is in the
// main scene otherwise.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace GameMechBehaviours::RewardedObject {
class ToolSetHandler;
}
namespace UI::Popups {
class RewardedPopupBase;
}
namespace Scratcher_Meta {
class Scratcher_Manager;
}
class SagaMapManager;

namespace heist::content::screens {

inline constexpr int SagaStageCount = 5;
inline constexpr int ScratchCellCount = 9;
inline constexpr int ScratchPrizeCount = 5;
// The price of the bought tool.
inline constexpr int ToolPrice = 150;

GameMechBehaviours::RewardedObject::ToolSetHandler* BuildToolSet(engine::GameObject* canvas);
// The plain item offer, or the gift-box one; hidden until shown.
UI::Popups::RewardedPopupBase* BuildRewardedPopup(engine::GameObject* canvas, bool mystery);
SagaMapManager* BuildSagaMap(engine::GameObject* canvas);
Scratcher_Meta::Scratcher_Manager* BuildScratchCard(engine::GameObject* canvas);

// Flat coloured pictures for tools and prizes (cached).
std::shared_ptr<engine::Sprite> StarSprite(int points, float innerRatio, const engine::Color& color);
std::shared_ptr<engine::Sprite> PolygonSprite(int sides, const engine::Color& color);

} // namespace heist::content::screens
