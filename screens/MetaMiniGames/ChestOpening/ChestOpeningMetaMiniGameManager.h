#pragma once
// The chest room. Open deals the chests onto their stands and shows the
// player's keys; each key opens one closed chest. With the keys spent the
// room offers three more keys for a video, once per visit, or lets the
// player leave; after the extra keys, or when no closed chest is left, it
// ends by itself a second later. ChestGameFinished asks the key manager to
// close it. Time is stopped while it is up, so its own waits are unscaled.
#include "ads/QG_AdUtility.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "game/Interfaces/LightAndShadowSettingsFields.h"
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/ChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/KeyBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

class ChestOpeningMetaMiniGameManager : public engine::Component,
                                        public GameMechBehaviours::Interfaces::LightAndShadowSettingsFields {
public:
    static constexpr std::string_view MoreKeysPlacement = "3MoreKeys";
    static constexpr std::string_view MoreKeysEvent = "UI_Button_Rewarded_MoreKeys";
    static constexpr float SelfEndDelay = 1.0f;

    engine::Event<> ChestGameFinished;

    void Open();
    void Close();
    void ResetGame();
    void FillRandom();
    KeyBehaviour* GetUsableKey() const;
    void OnChestClicked(ChestBehaviour* chest);
    void OnWatchRewardedClicked();
    void OnNoThanksClicked();

    bool X3KeysAreUsed() const { return _x3KeysAreUsed; }
    bool IsWaitingForVideo() const { return _waiting.IsValid(); }
    bool IsEndingByItself() const { return _selfEnd.IsTweening(); }

    void Awake() override;
    void OnDestroy() override;

    // Scene data.
    std::vector<engine::Ref<BaseChestBehaviour>> _chests;
    std::vector<engine::Ref<engine::Transform>> _chestParents;
    std::vector<engine::Ref<KeyBehaviour>> _keyBehaviours;
    engine::Ref<engine::ui::Button> _watchRewardedButton;
    engine::Ref<engine::ui::Button> _noThanksButton;

private:
    void OnRewardedAdWatched(std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result);
    void StopWaiting();
    void EndByItselfSoon();
    bool AnyClosedChest() const;
    static void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown);

    bool _x3KeysAreUsed = false;
    engine::Subscription _waiting;
    engine::Subscription _watchClick, _noThanksClick;
    engine::TweenHandle _selfEnd;
};

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
