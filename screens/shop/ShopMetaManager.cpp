/*
 * Takes the game into a shop room and back through the phases Opening, Open, Closing and Closed.
 * Each way has two halves: the public call changes the phase and the time scale and starts the
 * transition, and a delayed call finishes the switch SwitchSeconds later. The delays ignore the
 * time scale, since opening sets it to 0 and a scaled delay would not run out.
 */
#include "screens/shop/ShopMetaManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics3d/Physics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/Managers/UIManager.h"

namespace ShopMeta {

namespace {

using TransitionTypes = UI::Transition::Enums::TransitionParticleTypes;

void PlayTransition() {
    if (auto* ui = GameManager::UIManager()) ui->ShowTransition(TransitionTypes::HeavenParticles);
}

// The running minigame's camera and canvas, shown or hidden behind the room.
void ShowMiniGame(bool shown) {
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    // Without a running minigame there is nothing to hide or show, and the room still opens and
    // closes.
    if (!mg) return;
    if (shown) {
        if (auto* canvas = mg->MiniGameCanvas()) canvas->SetEnabled(true);
        if (auto* camera = mg->MiniGameCamera()) camera->GetGameObject()->SetActive(true);
    } else {
        if (auto* camera = mg->MiniGameCamera()) camera->GetGameObject()->SetActive(false);
        if (auto* canvas = mg->MiniGameCanvas()) canvas->SetEnabled(false);
    }
}

} // namespace

void ShopMetaManager::Initialize() {
    // OpenShopMeta calls this on every opening; the guard keeps the sides and the buttons from
    // being set up again.
    if (_initialized) return;
    _initialized = true;
    _instance = this;
    if (auto* heaven = _heavenShopMetaMiniGameManager.Get()) heaven->Initialize(this);
    if (auto* hell = _hellShopMetaMiniGameManager.Get()) hell->Initialize(this);
    if (auto* buttons = _shopMetaButtonsController.Get()) buttons->Initialize();
}

void ShopMetaManager::OpenShopMeta(bool heaven) {
    // Two rooms standing open at once would leave one, and its sync loop, for ever.
    if (_phase == Phase::Opening || _phase == Phase::Open) {
        engine::Log::Warning("ShopMetaManager: a shop side is already open; the {0} side stays closed",
                             heaven ? "heaven" : "hell");
        return;
    }
    Initialize();
    // Set before the delay, so a second request during the transition is refused.
    _phase = Phase::Opening;
    engine::Time::SetTimeScale(0);
    engine::Ref<engine::Object> host(GetGameObject());
    // Each pass lasts one fixed step of unscaled time and ends by syncing the transforms, so
    // physics queries can follow objects that move while the time scale is 0. The loop repeats
    // until CloseShopMeta cancels it.
    engine::TweenHandle sync = engine::Tween::Value(host, 0.0f, 1.0f, engine::Time::FixedDeltaTime(), nullptr)
                                   .SetIgnoreTimeScale()
                                   .SetRepeat(0)
                                   .SetOnCompleteOnRepeat(true)
                                   .SetOnComplete([] { engine::Physics::SyncTransforms(); });
    _transformSyncWrapper = Utilities::TweenWrapper(sync, GetGameObject());
    PlayTransition();
    engine::Tween::DelayedCall(host, SwitchSeconds, [this, heaven] {
        FinishOpening(heaven);
    }).SetIgnoreTimeScale();
}

void ShopMetaManager::FinishOpening(bool heaven) {
    ShowMiniGame(false);
    _currentShopMetaMiniGameManager = heaven ? _heavenShopMetaMiniGameManager : _hellShopMetaMiniGameManager;
    _currentCards = heaven ? Managers::GameDataManager::HeavenUICardStates()
                           : Managers::GameDataManager::HellUICardStates();
    if (auto* buttons = _shopMetaButtonsController.Get()) {
        if (heaven)
            buttons->OpenHeavenBackButton();
        else
            buttons->OpenHellBackButton();
    }
    // Open is set even if the side turns out to be missing, because CloseShopMeta acts only in
    // this phase and has to be able to restore the time scale and the minigame.
    _phase = Phase::Open;
    ShopMetaMinigame* side = _currentShopMetaMiniGameManager.Get();
    if (!side) {
        engine::Log::Error("ShopMetaManager: the {0} side is missing", heaven ? "heaven" : "hell");
        return;
    }
    // The side opens with its cards before ShopOpened is raised, so listeners receive a side whose
    // Open has already run.
    side->Open(_currentCards);
    ShopOpened.Raise(side);
}

void ShopMetaManager::CloseShopMeta() {
    // A close during Opening is refused as well; otherwise the pending FinishOpening would still
    // hide the minigame and open the room afterwards.
    if (_phase != Phase::Open) {
        engine::Log::Warning("ShopMetaManager: no shop side is open to close");
        return;
    }
    _phase = Phase::Closing;
    _transformSyncWrapper.Cancel(false);
    // Time runs again from here, while the minigame's camera and canvas return only in
    // FinishClosing.
    engine::Time::SetTimeScale(1);
    PlayTransition();
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), SwitchSeconds, [this] {
        FinishClosing();
    }).SetIgnoreTimeScale();
}

void ShopMetaManager::FinishClosing() {
    ShowMiniGame(true);
    if (auto* side = _currentShopMetaMiniGameManager.Get()) side->Close();
    // Set before the event, so a listener of ShopClosed already finds the shop closed and may open
    // a side again.
    _phase = Phase::Closed;
    ShopClosed.Raise();
}

void ShopMetaManager::OnDestroy() {
    // Another manager may have taken over the instance by now; only its current holder clears it.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace ShopMeta
