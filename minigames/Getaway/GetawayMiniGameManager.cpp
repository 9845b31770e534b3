/*
 * Connects the chase controller to the minigame base. The hook before activation stores the level
 * index and subscribes to the controller's three events, the hook after it calls Init, and the
 * hook before deactivation unsubscribes. The handlers turn those events into a score, a finished
 * play or the rewarded popup.
 */
#include "minigames/Getaway/GetawayMiniGameManager.h"

#include "engine/log/Log.h"
#include "game/GameManager.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

engine::Camera* GetawayMiniGameManager::MiniGameCamera() const {
    auto* c = _controller.Get();
    return c ? c->MiniGameCamera() : nullptr;
}

engine::ui::Canvas* GetawayMiniGameManager::MiniGameCanvas() const {
    auto* c = _controller.Get();
    return c ? c->MiniGameCanvas() : nullptr;
}

void GetawayMiniGameManager::OnJustBeforeMiniGameActivated(int levelIndex) {
    // Kept because Init needs the index only in the later hook, which receives no argument. It is
    // stored even when the controller is missing.
    _levelIndex = levelIndex;
    auto* c = _controller.Get();
    if (!c) {
        engine::Log::Error("GetawayMiniGameManager: the template has no chase controller");
        return;
    }
    // Subscribing here, ahead of Init, means the handlers are in place before the chase can raise
    // anything.
    c->Finished.Attach(this, &GetawayMiniGameManager::FinishTheGame);
    c->Failed.Attach(this, &GetawayMiniGameManager::FailTheGame);
    c->Scored.Attach(this, &GetawayMiniGameManager::ScoreTheGame);
}

void GetawayMiniGameManager::OnJustAfterMiniGameActivated() {
    if (auto* c = _controller.Get()) c->Init(_levelIndex);
}

void GetawayMiniGameManager::OnJustBeforeMiniGameDeActivated() {
    auto* c = _controller.Get();
    if (!c) return;
    // Each Detach mirrors an Attach above; an event added there needs its counterpart here.
    c->Finished.Detach(this, &GetawayMiniGameManager::FinishTheGame);
    c->Failed.Detach(this, &GetawayMiniGameManager::FailTheGame);
    c->Scored.Detach(this, &GetawayMiniGameManager::ScoreTheGame);
}

void GetawayMiniGameManager::FinishTheGame() {
    FinishMiniGame(true);
}

void GetawayMiniGameManager::FailTheGame() {
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        return;
    }
    // The play is not finished on this path; the popup takes over from here.
    OpenRewardedPopup();
}

void GetawayMiniGameManager::ScoreTheGame() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
