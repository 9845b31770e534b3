#include "content/placeholder/PlaceholderMiniGame.h"

#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"

#include <algorithm>
#include <string>

namespace heist::content {

void PlaceholderMiniGame::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _levelIndex = minigameLevelIndex;
    // The number the HUD shows, so the card and the HUD agree.
    auto* session = Managers::LevelManager::Session();
    int number = session ? session->LevelNumber() : minigameLevelIndex + 1;
    if (auto* label = _label.Get())
        label->SetText(std::string(Managers::NameOf(_gameType)) + "\nlevel " + std::to_string(number) +
                       "\n\ntap to win,\nhold to fail");
    _fittedWidth = _fittedHeight = 0;
    FitLabel();
}

void PlaceholderMiniGame::FitLabel() {
    auto* label = _label.Get();
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (!label || width <= 0 || height <= 0) return;
    if (width == _fittedWidth && height == _fittedHeight) return;
    _fittedWidth = width;
    _fittedHeight = height;
    // Lines are broken by hand; measured at full size, the font shrinks until
    // the widest line and all lines fit the box (a long kind name included).
    label->FontSize = LabelFontSize;
    engine::Vector2 natural = label->PreferredSize();
    float scale = 1.0f;
    if (natural.x > 0) scale = std::min(scale, LabelWidthShare * float(width) / natural.x);
    if (natural.y > 0) scale = std::min(scale, LabelHeightShare * float(height) / natural.y);
    label->FontSize = std::max(12, int(float(LabelFontSize) * scale));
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
    FitLabel();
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
