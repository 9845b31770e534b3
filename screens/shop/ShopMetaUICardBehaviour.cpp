/*
 * Moves a card through its states and keeps its picture, buttons and flips in step.
 * CheckPrerequisites unlocks it, BuyWithMoney leads to Rewarded and a paid-out video leads to
 * Complete. The two purchases store the new state and then raise UICardBought; the side answers by
 * calling UpdateCard, which hides the old controls and starts a flip. The flip's animation event
 * calls a Break method, which sets the background for the state held at that moment.
 */
#include "screens/shop/ShopMetaUICardBehaviour.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Wait.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/HellShopMetaMinigame.h"
#include "screens/shop/ShopMetaItemBehaviour.h"

namespace ShopMeta {

namespace {
constexpr float FlipHapticIntensity = 0.2f;
constexpr float FlipHapticSharpness = 0.45f;
constexpr float FlipHapticSeconds = 0.4f;

void Show(engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* go = object.Get()) go->SetActive(shown);
}

void Feedback(std::string_view text) {
    if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(std::string(text));
}
} // namespace

// Both buttons lead to OnBuyClicked, which chooses the payment by state. UpdateCard comes last
// because it draws from the state stored above.
void ShopMetaUICardBehaviour::Initialize(ShopMetaMinigame* side, State state, ShopMetaItemBehaviour* item) {
    _shopMetaMinigame = side;
    CorrespondingItem = item;
    UICardState = state;
    _animator = GetComponent<engine::Animator>();
    // Each opening of the room adds the click once; Close takes it away.
    if (auto* button = _moneyButton.Get(); button && !_moneyClick.IsValid())
        _moneyClick = button->OnClick.AddListener([this] { OnBuyClicked(); });
    if (auto* button = _rwButton.Get(); button && !_rwClick.IsValid())
        _rwClick = button->OnClick.AddListener([this] { OnBuyClicked(); });
    UpdateCard();
}

// Everything is hidden first, so each case only turns on its own parts. Rewarded and Complete
// leave their button and tick to the flip's midpoint, and the background of a flipping card
// changes there too.
void ShopMetaUICardBehaviour::UpdateCard() {
    Show(_priceButton, false);
    Show(_rewardedButton, false);
    Show(_lockedButton, false);
    Show(_tickButton, false);
    if (auto* picture = _objectImage.Get()) picture->GetGameObject()->SetActive(false);
    std::string_view trigger;
    switch (UICardState) {
    case State::Unlocked:
        Show(_priceButton, true);
        if (auto* picture = _objectImage.Get()) picture->GetGameObject()->SetActive(true);
        if (auto* text = _priceText.Get())
            text->SetText(_price == 0 ? std::string(FreeText) : std::to_string(_price));
        trigger = FlipTrigger;
        break;
    case State::Rewarded:
        if (auto* picture = _objectImage.Get()) picture->GetGameObject()->SetActive(true);
        trigger = EpicFlip1Trigger;
        break;
    case State::Complete:
        if (auto* picture = _objectImage.Get()) picture->GetGameObject()->SetActive(true);
        trigger = EpicFlip2Trigger;
        break;
    // No flip runs here, so no Break method would set the background; it is set at once. An
    // unknown state ends here too.
    case State::Locked:
    default:
        ShowBackground();
        Show(_lockedButton, true);
        return;
    }
    StartRoutine(FireAfterFrames(trigger));
}

// The view stays valid across the waits because UpdateCard passes the constant trigger names. The
// animator is looked up after them, so one that has gone by then is skipped.
engine::Routine ShopMetaUICardBehaviour::FireAfterFrames(std::string_view trigger) {
    for (int i = 0; i < FramesBeforeTrigger; ++i)
        co_await engine::Wait::EndOfFrame();
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void ShopMetaUICardBehaviour::ShowBackground() {
    auto* background = _bgImage.Get();
    if (!background) return;
    // With 4 sprites, state numbers 0 to 3 pass, while 4 is logged and skipped.
    auto index = static_cast<size_t>(static_cast<int32_t>(UICardState));
    // A state without its sprite keeps the background it has.
    if (static_cast<int32_t>(UICardState) < 0 || index >= _sprites.size()) {
        engine::Log::Error("ShopMetaUICardBehaviour: {0} has {1} background sprites, none for state {2}",
                           GetGameObject()->Name, _sprites.size(), static_cast<int32_t>(UICardState));
        return;
    }
    background->Sprite = _sprites[index];
}

void ShopMetaUICardBehaviour::FlipBreak(const std::shared_ptr<engine::Sprite>& picture) {
    ShowBackground();
    if (auto* image = _objectImage.Get()) image->Sprite = picture;
    Managers::VibrationManager::ContinuousHaptic(FlipHapticIntensity, FlipHapticSharpness, FlipHapticSeconds,
                                                 this, true);
}

void ShopMetaUICardBehaviour::NormalFlipBreak() {
    FlipBreak(_normalObjectSprite);
}

// The upgrade button appears only now, so it is not shown during the first half of the flip.
void ShopMetaUICardBehaviour::EpicFlip1Break() {
    FlipBreak(_epicObjectSprite);
    Show(_rewardedButton, true);
}

void ShopMetaUICardBehaviour::EpicFlip2Break() {
    FlipBreak(_epicObjectSprite);
    Show(_tickButton, true);
}

void ShopMetaUICardBehaviour::OnBuyClicked() {
    if (UICardState == State::Rewarded)
        BuyWithRW();
    else if (UICardState == State::Unlocked)
        BuyWithMoney();
}

// A missing side gives false, because a dynamic_cast of a null pointer yields null.
bool ShopMetaUICardBehaviour::OnHeavenSide() const {
    return dynamic_cast<HeavenShopMetaMinigame*>(_shopMetaMinigame.Get()) != nullptr;
}

// This turns away Rewarded and Complete but not Locked, so callers must keep locked cards out, as
// OnBuyClicked does.
void ShopMetaUICardBehaviour::BuyWithMoney() {
    if (UICardState == State::Rewarded || UICardState == State::Complete) return;
    ShopMetaMinigame* side = _shopMetaMinigame.Get();
    bool heaven = dynamic_cast<HeavenShopMetaMinigame*>(side) != nullptr;
    bool hell = dynamic_cast<HellShopMetaMinigame*>(side) != nullptr;
    if (!heaven && !hell) return;
    bool enough = heaven ? Managers::GameDataManager::HavePrimaryMoney(_price)
                         : Managers::GameDataManager::HaveSecondaryMoney(_price);
    if (!enough) {
        Managers::VibrationManager::Vibrate(HapticPattern::Warning);
        Feedback(NotEnoughMoneyText);
        return;
    }
    QG_AdUtility::ShowInterstitialAd("");
    // The state changes before the raise, since the side saves the states, counts tiers and
    // redraws the card from it. The money is only checked here; the side's ShopBoughtItem has
    // _price deducted.
    UICardState = State::Rewarded;
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    UICardBought.Raise(this, heaven, _price);
}

// A card object named "Card3" gives "ShopMetaUnlockEpicCard3". The names of cards must differ and
// stay fixed while a video plays, since OnRewardedAdWatched compares the outcome's placement with
// this.
std::string ShopMetaUICardBehaviour::Placement() const {
    return std::string(PlacementPrefix) + GetGameObject()->Name;
}

void ShopMetaUICardBehaviour::BuyWithRW() {
    if (!QG_AdUtility::HasRewardedVideo()) {
        Managers::VibrationManager::Vibrate(HapticPattern::Warning);
        Feedback(NoVideoText);
        return;
    }
    // One video at a time per card: a second tap while it plays would pay twice.
    if (_waitingForVideo) {
        engine::Log::Info("ShopMetaUICardBehaviour: {0} already waits for its video", GetGameObject()->Name);
        return;
    }
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    _waitingForVideo = true;
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &ShopMetaUICardBehaviour::OnRewardedAdWatched);
    std::string placement = Placement();
    // A show that did not start yields no outcome: it ends here as an error.
    if (!QG_AdUtility::ShowRewardedAd(placement))
        OnRewardedAdWatched(std::string(), placement, Tesselark::Quillgate::AdResult::ERROR);
}

void ShopMetaUICardBehaviour::OnRewardedAdWatched(std::string, std::string from,
                                                  Tesselark::Quillgate::AdResult result) {
    if (from != Placement()) return;
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &ShopMetaUICardBehaviour::OnRewardedAdWatched);
    _waitingForVideo = false;
    // Without a reward the card stays Rewarded and the video can be tried again.
    if (result != Tesselark::Quillgate::AdResult::REWARD) return;
    if (auto* side = _shopMetaMinigame.Get()) side->SendRWWatchedEvent(this);
    UICardState = State::Complete;
    // The price of 0 means no money is deducted, and it makes the side release the camera's
    // fingers.
    UICardBought.Raise(this, OnHeavenSide(), 0);
}

// Only a Locked card is looked at, so a bought one cannot fall back. The item is updated directly,
// without waiting in the side's camera queue.
void ShopMetaUICardBehaviour::CheckPrerequisites() {
    if (UICardState != State::Locked) return;
    ShopMetaMinigame* side = _shopMetaMinigame.Get();
    if (!side || !side->CheckPrerequsities(_prerequisites)) return;
    UICardState = State::Unlocked;
    UpdateCard();
    if (auto* item = CorrespondingItem.Get()) item->UpdateObject(ObjectStateOf(UICardState));
}

void ShopMetaUICardBehaviour::Close() {
    if (auto* button = _moneyButton.Get()) button->OnClick.RemoveListener(_moneyClick);
    if (auto* button = _rwButton.Get()) button->OnClick.RemoveListener(_rwClick);
    // The handles are cleared so that Initialize finds them invalid and adds the clicks again at
    // the next opening.
    _moneyClick = {};
    _rwClick = {};
    if (auto* item = CorrespondingItem.Get())
        if (auto* clouds = item->_cloudParent.Get()) clouds->Close();
    Managers::VibrationManager::StopContinuousHaptic();
}

} // namespace ShopMeta
