#pragma once
// A minigame's tool set: three tools whose ownership is stored per minigame
// kind as its rewarded items 0, 1 and 2 (Selected, Unlock, Lock). Shown only
// in levels whose game letter GameConfig lists, never in the first level.
// Choosing an owned tool shows its pieces in the level and hides the other
// tools'. Tool 1 costs _coinObjectPrice of primary money; tool 2 a rewarded
// video. A hosting minigame calls Initialize when it is activated and
// OnMiniGameDeActivated when it is deactivated; Initialize shows the stored
// tool at once.
#include "ads/QG_AdUtility.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/MiniGames/FeedbackType.h"
#include "screens/RewardedObject/RewardedObject.h"
#include "screens/RewardedObject/ToolSetUi.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameMechBehaviours::MiniGames {
class MiniGameManager;
}
namespace Managers {
class RewardedObjectManager;
}

namespace GameMechBehaviours::RewardedObject {

class ToolSetHandler : public engine::Component {
public:
    static constexpr std::string_view BuyButtonEvent = "UI_Button_ToolBox_Buy";
    static constexpr std::string_view RewardedButtonEvent = "UI_Button_Rewarded_ToolBox_Get";
    static constexpr float SelectDelaySeconds = 1.0f;

    engine::Event<> OnObjectChanged;

    void Initialize(MiniGames::MiniGameManager* minigame);
    void OnMiniGameDeActivated();
    void CheckItemsStatus();
    void RegisterItemManually(const std::vector<engine::Ref<engine::Transform>>& transforms, int index,
                              std::shared_ptr<engine::Sprite> icon = nullptr);
    void RegisterItemManually(engine::Ref<engine::Transform> transform, int index,
                              std::shared_ptr<engine::Sprite> icon = nullptr);
    void DeActivateInSpecifiedLevelIndex(int levelIndex);
    void OnRewardedButtonPressed();
    void OnCoinButtonPressed();
    void OnSelectButtonPressed(int index);
    void SelectObject(int index);
    void OnGameScoreUpdated(int amount, bool showText, UI::Panels::FeedbackType feedback);
    void OnRewardedAdWatched(std::string unit, std::string placement, QG_AdUtility::AdResult result);

    bool IsEnabled() const { return _isEnabled; }
    std::string RewardedPlacement() const;

    // ---- Scene data ----
    engine::Ref<ToolSetUi> _toolSetUi;
    std::vector<RewardedObject> _rewardedObjects = std::vector<RewardedObject>(ToolSetUi::ToolCount);
    int _coinObjectPrice = 100;
    bool _doNotChangeTools = false;

protected:
    void OnDestroy() override;

private:
    void ShowPieces(int index, bool shown);
    void SendButtonEvent(std::string_view name) const;
    void SelectLater(int index);

    engine::Ref<Managers::RewardedObjectManager> _rewardedObjectManager;
    engine::Ref<MiniGames::MiniGameManager> _miniGameManager;
    bool _isEnabled = true;
    bool _attached = false;
};

} // namespace GameMechBehaviours::RewardedObject
