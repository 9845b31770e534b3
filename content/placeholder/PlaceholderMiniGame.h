#pragma once
// Our stand-in for a minigame kind whose real minigame is not built yet: a
// card naming the kind. A tap wins the level (with a little money); a press
// held for LongPressSeconds fails it and offers the second chance. It plays
// on the template minigame, so the whole level road runs from day one; each
// minigame's own work replaces one placeholder.
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/Template/TemplateMiniGameManager.h"

namespace engine::ui {
class Text;
}

namespace heist::content {

class PlaceholderMiniGame : public GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager,
                            public engine::IPointerDown,
                            public engine::IPointerUp {
public:
    static constexpr float LongPressSeconds = 0.6f;
    static constexpr int WinMoney = 10;
    static constexpr int LabelFontSize = 48;
    // Of the screen: the card's text keeps inside this box (above the drag
    // square, below the HUD), shrinking its font to fit.
    static constexpr float LabelWidthShare = 0.9f;
    static constexpr float LabelHeightShare = 0.46f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void Update() override;

    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    // The card's own canvas: screens over the level (the chest room, a shop side) hide it.
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }

    int LevelIndex() const { return _levelIndex; }
    // Waiting for a second-chance decision after a long press.
    bool HasFailed() const { return _failed; }

    // Scene data.
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::Canvas> _canvas;

private:
    void Win();
    void Fail();
    void FitLabel();

    int _levelIndex = 0;
    bool _pressed = false;
    bool _failed = false;
    float _pressedAt = 0.0f;
    int _fittedWidth = 0, _fittedHeight = 0;
};

} // namespace heist::content
