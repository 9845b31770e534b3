#pragma once
// CableConnection on the minigame base. Activation builds the chosen
// level under the manager, takes its camera, canvas and render settings
// (sun, ambient, shadow distance, fog; the sky stays the manager's) and
// applies them at once. Then the chain: camera "Start" -> the level's
// first part -> camera "Continue" -> the screen input goes and the cable
// ends come alive -> the fourth join -> 0.5 s -> camera "Finish" and the
// level's money -> its closing clip -> the win. There is no failing.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/CableConnection/CableConnectionLevelData.h"

#include <vector>

namespace CableConnection {

class CableConnectionMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int JoinsToWin = 4;
    static constexpr float WinDelaySeconds = 0.5f;

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    CableConnectionLevelData* CurrentLevel() const { return _currentLevel.Get(); }
    int Score() const { return _score; }

    // ---- Template data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    std::vector<engine::Template> _levelDatas;

private:
    void OnStartAnimFinished();
    void OnFirstPartFinished();
    void OnContinueAnimFinished();
    void OnFinishAnimFinished();
    void OnCableSnapped();
    void DetachLevel();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    int _score = 0;
    engine::Ref<CableConnectionLevelData> _currentLevel;
    Utilities::TweenWrapper _winDelay;
};

} // namespace CableConnection
