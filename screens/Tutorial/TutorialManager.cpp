/*
 * Keeps the tutorial hand's state in statics and forwards requests to the hand overlay that
 * Initialize looks up. ShowHand and HideHand do nothing until Initialize has run; ShowHand also
 * needs a session whose game allows the hand. _lastHand and _isAlreadyFinished help decide whether
 * RestartTutorialHand may replay.
 */
#include "screens/Tutorial/TutorialManager.h"

#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Overlays/TutorialHandOverlayUI.h"

namespace Managers {

namespace {
bool IsTutorialLevel() {
    auto* session = LevelManager::Session();
    return session && GameConfig::CanGameTutorialHand(session->GameType());
}
} // namespace

void TutorialManager::ResetClassState() {
    _isInitialized = false;
    _isAlreadyFinished = false;
    _lastHand.reset();
    _hideCount = 0;
}

void TutorialManager::Initialize() {
    // A repeat call on the live instance changes nothing, so the session listener is attached
    // once; a different instance clears the shared state and takes over.
    if (_isInitialized && _instance.Get() == this) return;
    ResetClassState();
    _instance = this;
    using Overlay = UIManager::OverlayTypes;
    if (auto* ui = GameManager::UIManager()) {
        _tutorialHandOverlayUi =
            ui->GetOverlayUI<UI::Overlays::TutorialHandOverlayUI>(Overlay::TutorialHandOverlayUI);
        ui->OpenOverlay(Overlay::TutorialHandOverlayUI);
    }
    LevelManager::LevelSessionStarted.Attach(this, &TutorialManager::OnLevelSessionStarted);
    _isInitialized = true;
}

void TutorialManager::OnLevelSessionStarted() {
    if (!IsTutorialLevel()) _lastHand.reset();
}

void TutorialManager::ShowHand(const HandMovementData& data) {
    if (!_isInitialized || !IsTutorialLevel()) return;
    _isAlreadyFinished = false;
    auto* self = Instance();
    if (auto* ui = GameManager::UIManager()) ui->OpenOverlay(UIManager::OverlayTypes::TutorialHandOverlayUI);
    if (self)
        if (auto* overlay = self->_tutorialHandOverlayUi.Get()) overlay->DoHandMovement(data);
    // Stored even when no overlay was reached, so RestartTutorialHand can try this movement again.
    _lastHand = data;
}

void TutorialManager::HideHand() {
    if (!_isInitialized) return;
    _isAlreadyFinished = true;
    ++_hideCount;
    if (auto* self = Instance())
        if (auto* overlay = self->_tutorialHandOverlayUi.Get()) overlay->HideHand();
}

void TutorialManager::RestartTutorialHand() {
    if (!_lastHand || !_lastHand->RenderingCam.IsUsable() || _isAlreadyFinished) return;
    // ShowHand takes a reference and writes _lastHand, so it gets a copy rather than the stored
    // value itself.
    HandMovementData last = *_lastHand;
    ShowHand(last);
}

bool TutorialManager::IsHandShown() {
    auto* self = Instance();
    auto* overlay = self ? self->_tutorialHandOverlayUi.Get() : nullptr;
    return overlay && overlay->IsHandShown();
}

void TutorialManager::OnDestroy() {
    // A replaced instance destroyed late must not wipe the state its successor now uses.
    if (_instance.Get() == this) {
        ResetClassState();
        _instance.Reset();
    }
}

} // namespace Managers
