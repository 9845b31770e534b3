/*
 * Runs the opening and closing shared by the micro games. Activation takes over the running
 * minigame's render overrides and camera, swaps the two game objects, stops engine time and
 * listens for video outcomes; deactivation reports the level, swaps the objects back and lets time
 * run. A button press leads either to a video, whose outcome arrives by event or by a direct call,
 * or straight to closing. Two flags keep a repeated close or attach from having any further
 * effect.
 */
#include "game/MiniGames/MicroGameManager.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "services/QG_AnalyticsUtility.h"

namespace GameMechBehaviours::MiniGames {

namespace {

// The item id the base check and the base reward look at.
constexpr int BaseItem = 2;

// Null when there is no UI manager, so callers test the result.
UI::Panels::GamePanelUI* Hud() {
    auto* ui = GameManager::UIManager();
    return ui ? ui->GetPanelUI<UI::Panels::GamePanelUI>(Managers::UIManager::PanelTypes::GamePanel) : nullptr;
}

// The key for the level number differs by event: "LevelNumber" on closing, "LevelIndex" for
// buttons. Without a session nothing is added and the event goes out without level data.
void LevelParameters(QG_AnalyticsUtility::Parameters& p, const char* numberKey) {
    if (auto* session = Managers::LevelManager::Session()) {
        p.Set(numberKey, session->LevelNumber());
        p.Set("LevelTag", std::string(Level::Enums::NameOf(session->CurrentLevelID())));
    }
}

} // namespace

std::string MicroGameManager::Placement() const {
    return std::string(Managers::NameOf(_miniGameType)) + std::string(Managers::NameOf(_microGameType));
}

// ---- Opening ----

bool MicroGameManager::CheckMicroGameCanBeOpened(bool, MiniGameTypes miniType, bool, bool, bool, int,
                                                 bool restarded) {
    // A restarted level gets no micro game from the base. Otherwise item 2 must still be Lock:
    // once it has been won it is Selected or Unlock, and the answer stays false.
    if (restarded) return false;
    auto* items = GameManager::RewardedObjectManager();
    return items && items->GetItemData(miniType, BaseItem) == Managers::ItemStatus::Lock;
}

void MicroGameManager::CopyOverridesOfRunningMiniGame() {
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    if (!mg) return;
    _customSkyBox = mg->CustomSkyBox();
    _useSkyBoxAsEnvironmentLightingSource = mg->UseSkyBoxAsEnvironmentLightingSource();
    _ambientColor = mg->AmbientColor();
    _useCustomShadowDistance = mg->UseCustomShadowDistance();
    _customShadowDistance = mg->CustomShadowDistance();
    _useFog = mg->UseFog();
    _fogColor = mg->FogColor();
    _fogMode = mg->FogMode();
    _fogStart = mg->FogStart();
    _fogEnd = mg->FogEnd();
    _fogStrength = mg->FogStrength();
    _customSun = mg->CustomSun();
}

void MicroGameManager::ActivateMicroGame(MiniGameTypes type) {
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    // The skybox decides for the whole set: a micro game with its own keeps all its overrides, one
    // without takes every value from the minigame, fog and sun included.
    if (!_customSkyBox) CopyOverridesOfRunningMiniGame();
    if (Is2DGame && mg && _camera.Get())
        if (engine::Camera* from = mg->MiniGameCamera()) {
            _camera->GetTransform()->SetPosition(from->GetTransform()->Position());
            _camera->GetTransform()->SetRotation(from->GetTransform()->Rotation());
            _camera->FieldOfView = from->FieldOfView;
        }
    // Must be set before a video can be asked for: Placement() is built from it, and the reward is
    // written to this kind's items.
    _miniGameType = type;
    OnJustBeforeMicroGameActivated();
    if (mg) mg->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
    _isShown = true;
    // Closing sets the scale to 1, whatever it was before this line.
    engine::Time::SetTimeScale(0.0f);
    SetButtonsActive();
    AttachAdOutcome();
    if (auto* hud = Hud()) hud->CloseHideableObjects();
    OnJustAfterMicroGameActivated();
    // Raised last, so listeners find the micro game shown, its buttons on and time stopped.
    Started.Raise();
}

void MicroGameManager::DeActivateMicroGame() {
    if (!_isShown) return; // a second closing animation must not close the level's flow twice
    // Cleared before the hooks and events below, so a call made from one of them ends at the test
    // above.
    _isShown = false;
    OnJustBeforeMicroGameDeActivated();
    QG_AnalyticsUtility::Parameters p;
    LevelParameters(p, "LevelNumber");
    p.Set("ScreenName", std::string(Managers::NameOf(_microGameType)));
    QG_AnalyticsUtility::SendEventWithParameters("GD_LevelComplete", p, true, true);
    GetGameObject()->SetActive(false);
    if (auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager())
        mg->GetGameObject()->SetActive(true);
    engine::Time::SetTimeScale(1.0f);
    SetButtonsDeactive();
    // On the base reward path this runs inside OnRewardedAdWatched, so the handler can be detached
    // while its own event is being raised.
    DetachAdOutcome();
    if (auto* hud = Hud()) hud->OpenHideableObjects();
    OnJustAfterMicroGameDeActivated();
    Finished.Raise();
}

void MicroGameManager::AttachAdOutcome() {
    // A second handler would deal with the same video twice.
    if (_adOutcomeAttached) return;
    _adOutcomeAttached = true;
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &MicroGameManager::OnRewardedAdWatched);
}

void MicroGameManager::DetachAdOutcome() {
    if (!_adOutcomeAttached) return;
    _adOutcomeAttached = false;
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &MicroGameManager::OnRewardedAdWatched);
}

// ---- Buttons and video ----

void MicroGameManager::OnRewardedPressed() {
    // Off before anything else, so a second press cannot ask for another video meanwhile.
    SetButtonsDeactive();
    HandleRewardedButtonEvent();
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(NoVideoText);
        SetButtonsActive();
        return;
    }
    // A show that did not start brings no outcome: it is one that failed, so
    // the buttons come back at once instead of staying off for good.
    std::string placement = Placement();
    if (!QG_AdUtility::ShowRewardedAd(placement))
        OnRewardedAdWatched(std::string(), placement, AdResult::ERROR);
}

// Every outcome turns the buttons back on, but only REWARD for exactly this placement goes
// further. An outcome for "DrawEscape" alone does not match "DrawEscapeMysteryBox".
void MicroGameManager::OnRewardedAdWatched(std::string, std::string from, AdResult result) {
    SetButtonsActive();
    if (result != AdResult::REWARD || from != Placement()) return;
    SetButtonsDeactive();
    if (auto* items = GameManager::RewardedObjectManager()) {
        // Items 0 to 2 are searched for the old selection before item 2 takes over. With item 0
        // Selected and item 1 Lock, the result is Unlock, Lock, Selected.
        for (int id = 0; id <= BaseItem; ++id)
            if (items->GetItemData(_miniGameType, id) == Managers::ItemStatus::Selected)
                items->SetItemData(_miniGameType, id, Managers::ItemStatus::Unlock);
        items->SetItemData(_miniGameType, BaseItem, Managers::ItemStatus::Selected);
    }
    HandleMicroGameClosing(true);
}

void MicroGameManager::OnNoThanksClicked() {
    SetButtonsDeactive();
    HandleNoThanksButtonEvent();
    HandleMicroGameClosing(false);
}

// The flag matters only to overrides. One that plays an animation first must call
// DeActivateMicroGame at its end, or time stays stopped and the minigame hidden.
void MicroGameManager::HandleMicroGameClosing(bool) {
    DeActivateMicroGame();
}

// ---- For concrete micro games ----

void MicroGameManager::SendButtonEvent(const std::string& name) {
    QG_AnalyticsUtility::Parameters p;
    LevelParameters(p, "LevelIndex");
    QG_AnalyticsUtility::SendEventWithParameters(name, p, true, true);
}

void MicroGameManager::SelectItem(int item) {
    auto* items = GameManager::RewardedObjectManager();
    if (!items) return;
    // The old selection is released first: if `item` is already the selected one, the second write
    // restores it, while the reverse order would leave it at Unlock.
    items->SetItemData(_miniGameType, items->GetSelectedItem(_miniGameType), Managers::ItemStatus::Unlock);
    items->SetItemData(_miniGameType, item, Managers::ItemStatus::Selected);
}

} // namespace GameMechBehaviours::MiniGames
