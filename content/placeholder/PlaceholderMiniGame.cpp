#include "content/placeholder/PlaceholderMiniGame.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

#include <string>

namespace heist::content {

void PlaceholderMiniGame::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _levelIndex = minigameLevelIndex;
    if (auto* label = _label.Get())
        label->SetText(std::string(Managers::NameOf(_gameType)) + "\nlevel " +
                       std::to_string(minigameLevelIndex + 1) + "\n\ntap to win, hold to fail");
}

void PlaceholderMiniGame::OnPointerDown(const engine::PointerEventData&) {
    if (IsFinished() || _failed) return;
    _pressed = true;
    _pressedAt = engine::Time::ScaledTime();
}

void PlaceholderMiniGame::OnPointerUp(const engine::PointerEventData&) {
    if (!_pressed) return;
    _pressed = false;
    Win();
}

void PlaceholderMiniGame::Update() {
    if (_pressed && engine::Time::ScaledTime() - _pressedAt >= LongPressSeconds) {
        _pressed = false;
        Fail();
    }
}

void PlaceholderMiniGame::Win() {
    if (IsFinished() || _failed) return;
    GainScore(WinMoney, UI::Panels::FeedbackType::SmallFeedback);
    FinishMiniGame(true);
}

void PlaceholderMiniGame::Fail() {
    if (IsFinished() || _failed) return;
    _failed = true;
    // Alone under the test harness there is no popup to offer a second chance.
    if (!GameManager::UIManager()) {
        FinishMiniGame(false);
        return;
    }
    OpenRewardedPopup();
}

} // namespace heist::content
