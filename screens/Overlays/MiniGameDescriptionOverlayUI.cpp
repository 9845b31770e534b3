/*
 * Shows the session's description by opening the overlay, setting the label and firing the
 * animation. The static methods work through _instance, which OnInitialize sets, and do nothing
 * without it. _isAlreadyFinished holds back RestartDescription only: ShowDescription clears it,
 * and the end of the animation sets it again.
 */
#include "screens/Overlays/MiniGameDescriptionOverlayUI.h"

#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Managers/UIManager.h"

namespace UI::Overlays {

namespace {
// Without a session the text is empty, which ShowDescription takes as nothing to show.
std::string SessionDescription() {
    auto* session = Managers::LevelManager::Session();
    return session ? session->GameDescription() : std::string();
}
} // namespace

void MiniGameDescriptionOverlayUI::OnInitialize() {
    _instance = this;
    _isAlreadyFinished = false;
    Managers::RewardedKeysManager::RewardedGameOpening.Attach(
        this, &MiniGameDescriptionOverlayUI::OnChestRoomOpening);
    Managers::RewardedKeysManager::RewardedGameClosed.Attach(
        this, &MiniGameDescriptionOverlayUI::OnChestRoomClosed);
    // Opened this early, before there is a text, because OnBeforeOpen is what subscribes to
    // FrontMicroGameFinished; a closed overlay would miss that event.
    if (GameConfig::IsDescriptionsActive())
        if (auto* ui = GameManager::UIManager())
            ui->OpenOverlay(Managers::UIManager::OverlayTypes::MiniGameDescriptionOverlayUI);
}

void MiniGameDescriptionOverlayUI::OnBeforeOpen(const std::any&) {
    Managers::LevelManager::FrontMicroGameFinished.Attach(
        this, &MiniGameDescriptionOverlayUI::OnFrontMicroGameFinished);
}

void MiniGameDescriptionOverlayUI::OnBeforeClose() {
    Managers::LevelManager::FrontMicroGameFinished.Detach(
        this, &MiniGameDescriptionOverlayUI::OnFrontMicroGameFinished);
}

void MiniGameDescriptionOverlayUI::OnFrontMicroGameFinished() {
    ShowDescription(SessionDescription());
}

void MiniGameDescriptionOverlayUI::ShowDescription(const std::string& text) {
    // Checked before any state changes, so a rejected call leaves both the label and
    // _isAlreadyFinished as they were.
    if (!GameConfig::IsDescriptionsActive() || text.empty()) return;
    auto* self = _instance.Get();
    if (!self) return;
    _isAlreadyFinished = false;
    // The overlay is opened before its label and animator are touched, so the trigger goes to an
    // overlay that has been told to open.
    if (auto* ui = GameManager::UIManager())
        ui->OpenOverlay(Managers::UIManager::OverlayTypes::MiniGameDescriptionOverlayUI);
    if (auto* label = self->_descriptionText.Get()) label->SetText(text);
    if (auto* animator = self->_animator.Get()) animator->SetTrigger(ShowTrigger);
}

// Until the fade has ended this starts the whole show over, with the text the session gives now.
void MiniGameDescriptionOverlayUI::RestartDescription() {
    if (_isAlreadyFinished) return;
    ShowDescription(SessionDescription());
}

void MiniGameDescriptionOverlayUI::OnDescriptionFadedAway() {
    _isAlreadyFinished = true;
}

// Switches only the listed graphics; the overlay stays open and keeps its text and subscriptions
// while they are hidden.
void MiniGameDescriptionOverlayUI::SetGraphicsEnabled(bool enabled) {
    for (auto& g : _maskableGraphics)
        if (auto* graphic = g.Get()) graphic->SetEnabled(enabled);
}

void MiniGameDescriptionOverlayUI::OnDestroy() {
    // Only the current instance clears the static state, so destroying an older one does not cut
    // off its successor.
    if (_instance.Get() == this) {
        _instance.Reset();
        _isAlreadyFinished = false;
    }
}

} // namespace UI::Overlays
