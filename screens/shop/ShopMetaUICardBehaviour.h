#pragma once
// One card of a shop side's row, parallel to a room item. Locked cards show
// the lock; an Unlocked card its price ("Free!" at 0) and buys with the
// side's money; a Rewarded card offers the epic upgrade for a rewarded video
// (placement "ShopMetaUnlockEpic" + the card's object name); Complete is
// final. A state change flips the card three frames later ("Flip",
// "EpicFlip1", "EpicFlip2"); the flip's midpoint event swaps the pictures.
#include "ads/AdResult.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/UICardState.h"
#include "screens/shop/AnimationSequence.h"
#include "screens/shop/Prerequisite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ShopMeta {

class ShopMetaItemBehaviour;
class ShopMetaMinigame;

class ShopMetaUICardBehaviour : public engine::Component {
public:
    static constexpr std::string_view FlipTrigger = "Flip";
    static constexpr std::string_view EpicFlip1Trigger = "EpicFlip1";
    static constexpr std::string_view EpicFlip2Trigger = "EpicFlip2";
    static constexpr std::string_view PlacementPrefix = "ShopMetaUnlockEpic";
    static constexpr std::string_view FreeText = "Free!";
    static constexpr std::string_view NotEnoughMoneyText = "Not enough money!";
    static constexpr std::string_view NoVideoText = "No video available!";
    static constexpr int FramesBeforeTrigger = 3;

    // (card, bought on the heaven side, price paid)
    engine::Event<ShopMetaUICardBehaviour*, bool, int> UICardBought;

    void Initialize(ShopMetaMinigame* side, ShopMeta::UICardState state, ShopMetaItemBehaviour* item);
    void UpdateCard();
    void CheckPrerequisites();
    void OnBuyClicked();
    void BuyWithMoney();
    void BuyWithRW();
    void Close();

    // Animation events at the flips' midpoints.
    void NormalFlipBreak();
    void EpicFlip1Break();
    void EpicFlip2Break();

    void OnRewardedAdWatched(std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result);

    std::string Placement() const;
    bool IsWaitingForVideo() const { return _waitingForVideo; }

    ShopMeta::UICardState UICardState = ShopMeta::UICardState::Locked;
    engine::Ref<ShopMetaItemBehaviour> CorrespondingItem;

    // ---- Scene data ----
    // Background per state, indexed by the state's number.
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;
    engine::Ref<engine::ui::Button> _moneyButton;
    engine::Ref<engine::ui::Button> _rwButton;
    engine::Ref<engine::GameObject> _priceButton;
    engine::Ref<engine::GameObject> _rewardedButton;
    engine::Ref<engine::GameObject> _lockedButton;
    engine::Ref<engine::GameObject> _tickButton;
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _objectImage;
    std::shared_ptr<engine::Sprite> _normalObjectSprite;
    std::shared_ptr<engine::Sprite> _epicObjectSprite;
    ShopMeta::AnimationSequence AnimationSequence;
    int _price = 0;
    std::vector<Prerequisite> _prerequisites;

private:
    using State = ShopMeta::UICardState;
    void ShowBackground();
    void FlipBreak(const std::shared_ptr<engine::Sprite>& picture);
    bool OnHeavenSide() const;
    engine::Routine FireAfterFrames(std::string_view trigger);

    engine::Ref<ShopMetaMinigame> _shopMetaMinigame;
    engine::Ref<engine::Animator> _animator;
    engine::Subscription _moneyClick;
    engine::Subscription _rwClick;
    bool _waitingForVideo = false;
};

} // namespace ShopMeta
