/*
 * Boots the main scene and then hands out its managers. Awake publishes the object as the static
 * instance, sets the engine options and runs InitializeManagers, which parses the level order,
 * attaches this object's handlers and then initialises the managers one after another. From then
 * on the static accessors resolve a manager through the instance, and the handlers pass level and
 * micro-game events on to the UI and level managers. The handlers check their references before
 * use, so a scene lacking a manager loses that reaction and carries on.
 */
#include "game/GameManager.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RateUsManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Tutorial/TutorialManager.h"
#include "services/remote_config/RCManager.h"

namespace {

// Takes a pointer to the member so the accessors share one null rule: no instance and an empty
// reference both come out as null. Callers therefore have to test the result, above all in code
// that may run before Awake or after OnDestroy.
template <class T> T* Get(engine::Ref<T> GameManager::*field) {
    GameManager* gm = GameManager::Instance();
    return gm ? (gm->*field).Get() : nullptr;
}

// A missing manager is a scene-data fault: say which, and go on with the rest.
template <class T> bool Present(const engine::Ref<T>& ref, const char* name) {
    if (ref.IsUsable()) return true;
    engine::Log::Error("GameManager: the {0} reference is missing; it is not initialised", name);
    return false;
}

} // namespace

GameManager* GameManager::Instance() {
    return _instance.Get();
}

Managers::UIManager* GameManager::UIManager() {
    return Get(&GameManager::_uIManager);
}
Managers::LevelManager* GameManager::LevelManager() {
    return Get(&GameManager::_levelManager);
}
Managers::GameDataManager* GameManager::GameDataManager() {
    return Get(&GameManager::_gameDataManager);
}
Managers::AssetsManager* GameManager::AssetsManager() {
    return Get(&GameManager::_assetsManager);
}
Managers::MiniGameSystemManager* GameManager::MiniGameSystemManager() {
    return Get(&GameManager::_miniGameSystemManager);
}
Managers::MicroGameSystemManager* GameManager::MicroGameSystemManager() {
    return Get(&GameManager::_microGameSystemManager);
}
Managers::TutorialManager* GameManager::TutorialManager() {
    return Get(&GameManager::_tutorialManager);
}
Managers::RewardedKeysManager* GameManager::RewardedKeysManager() {
    return Get(&GameManager::_rewardedKeysManager);
}
Managers::RewardedObjectManager* GameManager::RewardedObjectManager() {
    return Get(&GameManager::_rewardedObjectManager);
}

void GameManager::Awake() {
    // Published before the managers are initialised, because a manager that looks up another one
    // through the static accessors gets null until this is set.
    _instance = this;
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    engine::Input::MultiTouchEnabled = true;
    InitializeManagers();
}

void GameManager::InitializeManagers() {
    // The flag is raised before the work starts, so a call that comes back in while a manager is
    // initialising returns at once. It belongs to the object, whereas _initialized is shared by
    // the process.
    if (_managersInitialized) return;
    _managersInitialized = true;
    // The flow never attaches it; a handler someone attached must not run the initialisation again.
    ABTRConfig::RCManager::FetchingCompleted.Detach(this, &GameManager::OnFetchingCompleted);
    // The level order has to be parsed before _initialized goes up, since that flag tells others
    // the order is ready. The flag in turn has to be up before the managers run, because the first
    // minigame starts inside this method and would skip its micro games if it still read false.
    GameConfig::LevelOrderParse();
    _initialized = true;
    // Attached ahead of the managers so that these handlers come first in the attach order of the
    // shared events. Moving this below the Initialize calls would let a manager's own handler
    // react before the popup opens.
    RegisterToGamePlayEventsBeforeInitialization();

    if (Present(_rewardedObjectManager, "RewardedObjectManager")) _rewardedObjectManager->Initialize();
    if (Present(_assetsManager, "AssetsManager")) _assetsManager->Initialize();
    if (Present(_gameDataManager, "GameDataManager")) _gameDataManager->Initialize();
    if (Present(_uIManager, "UIManager")) _uIManager->Initialize();
    if (Present(_miniGameSystemManager, "MiniGameSystemManager")) _miniGameSystemManager->Initialize();
    if (Present(_microGameSystemManager, "MicroGameSystemManager")) _microGameSystemManager->Initialize();
    if (Present(_rewardedKeysManager, "RewardedKeysManager")) _rewardedKeysManager->Initialize();
    if (Present(_tutorialManager, "TutorialManager")) _tutorialManager->Initialize();
    if (Present(_levelManager, "LevelManager")) _levelManager->Initialize();
    if (Present(_rateUsManager, "RateUsManager")) _rateUsManager->Initialize();
}

void GameManager::RegisterToGamePlayEventsBeforeInitialization() {
    using Managers::LevelManager;
    UI::Popups::LevelEndPopupUI::NextLevelClicked.Attach(this, &GameManager::OnNextLevelClicked);
    LevelManager::LevelSessionCompleted.Attach(this, &GameManager::OnLevelSessionCompleted);
    LevelManager::LevelSessionStarted.Attach(this, &GameManager::OnLevelSessionStarted);
    LevelManager::FrontMicroGameStarted.Attach(this, &GameManager::OnFrontMicroGameStarted);
    LevelManager::FrontMicroGameFinished.Attach(this, &GameManager::OnFrontMicroGameFinished);
    LevelManager::EndMicroGameStarted.Attach(this, &GameManager::OnEndMicroGameStarted);
    LevelManager::EndMicroGameFinished.Attach(this, &GameManager::OnEndMicroGameFinished);
}

// The result of the fetch is ignored: success and failure lead to the same initialisation. Once
// Awake has run, the guard in InitializeManagers turns this into a no-op.
void GameManager::OnFetchingCompleted(bool) {
    InitializeManagers();
}

void GameManager::OnNextLevelClicked() {
    if (auto* levels = _levelManager.Get()) levels->LoadNextLevel();
}

void GameManager::OnLevelSessionCompleted(Managers::LevelCompletionParameters parameters) {
    if (auto* ui = _uIManager.Get())
        ui->ChangeToPopup(Managers::UIManager::PopupTypes::LevelEndPopup, parameters);
}

void GameManager::OnLevelSessionStarted() {}

void GameManager::OnFrontMicroGameStarted() {}

void GameManager::OnFrontMicroGameFinished() {
    // The UI is this object's own reference while the session comes from the level manager's
    // static accessor, so either can be null independently of the other. Without both, no overlay
    // opens.
    auto* ui = _uIManager.Get();
    auto* session = Managers::LevelManager::Session();
    if (!ui || !session) return;
    using Overlay = Managers::UIManager::OverlayTypes;
    // The two tests are independent: a level flagged for both kinds of money opens both overlays,
    // and a level flagged for neither opens none.
    if (session->IsPrimaryMoneyBubbledLevel())
        ui->OpenOverlay(Overlay::Floating3DRewardedPrimaryMoneyOverlayUI);
    if (session->IsSecondaryMoneyBubbledLevel())
        ui->OpenOverlay(Overlay::Floating3DRewardedSecondaryMoneyOverlayUI);
}

void GameManager::OnEndMicroGameStarted() {
    auto* ui = _uIManager.Get();
    if (!ui) return;
    // Closing a closed overlay changes nothing: only open ones are asked, so a
    // level without bubbles never looks them up.
    using Overlay = Managers::UIManager::OverlayTypes;
    // Goes by what is open now and not by the session's flags, so it still works when the session
    // has ended or changed since the overlays were opened.
    for (Overlay o : {Overlay::Floating3DRewardedPrimaryMoneyOverlayUI,
                      Overlay::Floating3DRewardedSecondaryMoneyOverlayUI})
        if (ui->IsOverlayOpen(o)) ui->CloseOverlay(o);
}

// Repeats the closing done at the start of the end micro game, which catches an overlay opened in
// between. If both are closed already, nothing happens.
void GameManager::OnEndMicroGameFinished() {
    OnEndMicroGameStarted();
}

void GameManager::OnDestroy() {
    // A later GameManager replaces the instance in its Awake. If the older object is destroyed
    // after that, the comparison fails and the newer one stays registered.
    if (_instance.Get() == this) _instance.Reset();
}

void GameManager::ResetStaticState() {
    _instance.Reset();
    _initialized = false;
}
