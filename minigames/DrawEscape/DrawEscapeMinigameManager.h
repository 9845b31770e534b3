#pragma once
// DrawEscape on the minigame base: at activation it instantiates the level
// template of the minigame level index (modulo the list), initialises it
// and listens for its end. The last door scores 180 and, 0.7 s later unless
// the thief was caught meanwhile, finishes the play with the Success
// haptic; a capture opens the base's second chance. Alone under the test
// harness there is no popup to offer it, so a capture ends the play as
// lost. Deactivation puts the time scale back to 1 (a drawing slows it).
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

#include <vector>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeInputManager;
class DrawEscapeLevelManager;

class DrawEscapeMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float FinishDelaySeconds = 0.7f;
    static constexpr const char* NoLevelsError =
        "DrawEscapeMinigameManager: the level list is empty; nothing to play";

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    // The level instantiated at activation; null before it or without levels.
    DrawEscapeLevelManager* CurrentLevel() const;

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<DrawEscapeInputManager> _inputManager;
    std::vector<engine::Template> _levelPrefabs;
    // The band that says what to do: shown when a level begins, hidden once
    // the first stroke starts; a restart of the same level keeps it hidden
    // if it was dismissed. Optional.
    engine::Ref<engine::GameObject> _hintBand;

    bool IsHintBandShown() const;

private:
    void OnCaught();
    void OnFinish();
    void OnFirstStroke(const engine::PointerEventData& data);
    void ShowHintBand(bool shown);

    // Whether the level being played had its band dismissed (kept over a restart).
    static inline bool _hintDismissed = false;

    engine::Ref<DrawEscapeLevelManager> _currentLevel;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
