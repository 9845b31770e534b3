#include "content/screens/shop/ShopHarness.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/shop/ShopMetaManager.h"

#include <cstdio>

namespace heist::content::screens::shop {

namespace {
constexpr int MaxVideoTriesPerCard = 2;

void Tap(engine::Ref<engine::ui::Button>& button, ShopMeta::ShopMetaUICardBehaviour& card) {
    if (auto* b = button.Get(); b && b->IsInteractable())
        b->Press();
    else
        card.OnBuyClicked();
}
} // namespace

std::optional<bool> ShopRunSide(std::string_view name) {
    if (name == HeavenRunName) return true;
    if (name == HellRunName) return false;
    return std::nullopt;
}

ShopHarness::ShopHarness(bool heaven, bool autoplay) : _heaven(heaven), _autoplay(autoplay) {
    _sequence = ShopMeta::ShopMetaMinigame::NewSequenceReceived.Attach(
        [this](ShopMeta::AnimationSequence) { _flightFrames = FlightFrames; });
    _shopClosed = ShopMeta::ShopMetaManager::ShopClosed.Attach([this] {
        _closed = true;
        std::printf("shop %s closed cards=%s\n", std::string(_heaven ? HeavenRunName : HellRunName).c_str(),
                    CardDigits().c_str());
        std::fflush(stdout);
        if (_autoplay) engine::Engine::RequestQuit();
    });
}

ShopHarness::~ShopHarness() {
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Detach(_sequence);
    ShopMeta::ShopMetaManager::ShopClosed.Detach(_shopClosed);
}

std::string ShopHarness::CardDigits() const {
    auto* manager = engine::Scene::FindObjectOfType<ShopMeta::ShopMetaManager>();
    ShopMeta::ShopMetaMinigame* side = nullptr;
    if (manager)
        side = _heaven ? manager->_heavenShopMetaMiniGameManager.Get()
                       : manager->_hellShopMetaMiniGameManager.Get();
    std::string digits;
    if (side)
        for (ShopMeta::UICardState state : side->CardStates())
            digits += std::to_string(static_cast<int>(state));
    return digits;
}

void ShopHarness::Step() {
    auto* manager = engine::Scene::FindObjectOfType<ShopMeta::ShopMetaManager>();
    if (!manager) return;
    if (!_opened) {
        // The level runs: the side opens over it.
        if (!GameManager::Instance() || !Managers::MiniGameSystemManager::CurrentMiniGameManager()) return;
        manager->Initialize();
        manager->OpenShopMeta(_heaven);
        _opened = true;
        return;
    }
    ShopMeta::ShopMetaMinigame* side = manager->CurrentSide();
    if (manager->CurrentPhase() != ShopMeta::ShopMetaManager::Phase::Open || !side) return;
    // The camera's stand-in: each flight ends after a moment.
    if (_flightFrames > 0 && --_flightFrames == 0) side->OnSequenceCompleted();
    if (_autoplay && !_closeAsked) PlayRoom(*manager, *side);
}

void ShopHarness::PlayRoom(ShopMeta::ShopMetaManager& manager, ShopMeta::ShopMetaMinigame& side) {
    using State = ShopMeta::UICardState;
    // A purchase is still being shown, or a video plays: the player watches.
    if (!side.SequencedCards().empty()) return;
    _videoTries.resize(side._cards.size(), 0);
    for (auto& ref : side._cards)
        if (auto* card = ref.Get(); card && card->IsWaitingForVideo()) return;
    if (++_framesSinceTap < FramesBetweenTaps) return;
    _framesSinceTap = 0;

    for (auto& ref : side._cards) {
        auto* card = ref.Get();
        if (!card || card->UICardState != State::Unlocked) continue;
        bool affordable = _heaven ? Managers::GameDataManager::HavePrimaryMoney(card->_price)
                                  : Managers::GameDataManager::HaveSecondaryMoney(card->_price);
        if (!affordable) continue;
        Tap(card->_moneyButton, *card);
        return;
    }
    for (size_t i = 0; i < side._cards.size(); ++i) {
        auto* card = side._cards[i].Get();
        if (!card || card->UICardState != State::Rewarded || _videoTries[i] >= MaxVideoTriesPerCard) continue;
        if (!QG_AdUtility::HasRewardedVideo()) {
            // Wait a while for a video to load, then leave the upgrades for another visit.
            if ((_framesWaitingForVideo += FramesBetweenTaps) < FramesWaitingForVideo) return;
            break;
        }
        _framesWaitingForVideo = 0;
        ++_videoTries[i];
        Tap(card->_rwButton, *card);
        return;
    }
    _closeAsked = true;
    manager.CloseShopMeta();
}

} // namespace heist::content::screens::shop
