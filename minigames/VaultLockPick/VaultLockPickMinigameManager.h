#pragma once
// VaultLockPick on the minigame base: at activation it instantiates the
// level of the minigame level index (modulo the list) and gives it the
// input; 0.4 s after activation the camera moves to its pose (1 s) and the
// level starts. The opened vault scores 90 and the play finishes 1 s later.
// There is no way to lose.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/Utilities/TweenWrapper.h"

#include <vector>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

class VaultLockLevelManager;
class VaultLockPickInputManager;

class VaultLockPickMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 90;
    static constexpr float StartDelaySeconds = 0.4f;
    static constexpr float CameraMoveSeconds = 1.0f;
    static constexpr float FinishDelaySeconds = 1.0f;
    static constexpr const char* NoLevelsError =
        "VaultLockPickMinigameManager: the level list is empty; nothing to play";

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    // The level instantiated at activation; null before it or without levels.
    VaultLockLevelManager* CurrentLevel() const;

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::Transform> _cameraTarget;
    std::vector<engine::Template> _levelPrefabs;
    engine::Ref<VaultLockPickInputManager> _inputManager;

private:
    void StartLevel();
    void MinigameFinish();

    engine::Ref<VaultLockLevelManager> _currentLevel;
    Utilities::TweenWrapper _startWrapper;
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
