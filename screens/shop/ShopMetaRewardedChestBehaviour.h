#pragma once
// The rewarded chest of a shop room, under its five-minute timer. It shows
// once the side's entry button has been shown before. A tap (through the
// room's canvas) offers a video; when the video pays out, the chest opens
// for a random amount of the side's money, paid when its open animation
// reaches "Opened" (ChestOpened). One click block serves every shop chest:
// while one waits for its video, or once it has opened, no shop chest
// reacts until the room closes.
#include "ads/AdResult.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/shop/ChestTimerBehaviour.h"

#include <string>
#include <string_view>

namespace ShopMeta {

class ShopMetaMinigame;

class ShopMetaRewardedChestBehaviour : public engine::Component {
public:
    static constexpr std::string_view Placement = "ShopRewardedChest";
    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view OpenedEvent = "Opened";
    static constexpr std::string_view NoVideoText = "No video available!";

    // (amount, paid for a video, primary money)
    static inline engine::Event<int, bool, bool> ChestOpened;

    // open: the side's opened-before flag; a chest of a side never shown stays hidden.
    void Initialize(bool open, ShopMetaMinigame* side);
    void OnClick();
    void OnClicked();
    void Close();
    static void ResetChest() { _clickBlock = false; }

    void OnRewardedAdWatched(std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result);
    void OnAnimEventOccured(const std::string& eventKey);

    bool IsPrimaryScore() const { return _isPrimaryScore; }
    static bool IsClickBlocked() { return _clickBlock; }
    bool IsWaitingForVideo() const { return _waitingForVideo; }
    int ContainingMoney() const { return _containingMoney; }

    // ---- Scene data ----
    bool _isPrimaryScore = true;
    engine::Ref<engine::TextMesh> _moneyAmountText;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;
    engine::Ref<GameMechBehaviours::MetaMiniGames::ShopMeta::ChestTimerBehaviour> _chestTimerBehaviour;

private:
    void DetachRelay();

    static inline bool _clickBlock = false;
    engine::Ref<ShopMetaMinigame> _shopMetaMinigame;
    int _containingMoney = 0;
    bool _waitingForVideo = false;
};

} // namespace ShopMeta
