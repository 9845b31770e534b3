#pragma once
// RopeDrop on the minigame base: activation builds the level under the
// manager and hooks the thief; the tutorial hand shows 2 s after the start
// and leaves at his first return to the wall. His death takes the camera
// rig off him for its "Die" clip and, when the model's death clip ends,
// opens the second chance; his landing glides the camera to the win pose,
// pays 180 and wins when the model's win clip ends.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropInput.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"
#include "screens/Tutorial/EasyTutorialHandler.h"

#include <vector>

namespace RopeDrop {

class RopeDropMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float TutorialDelaySeconds = 2.0f;

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    RopeDropLevelData* CurrentLevel() const { return _currentLevel.Get(); }
    RopeDropCharacter* Character() const { return _character.Get(); }
    RopeDropCamera* RopeCamera() const { return _ropeCamera.Get(); }

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<RopeDropInput> _inputManager;
    std::vector<engine::Template> _levels;

private:
    void OnCharacterDiedFinished();
    void OnCharacterDied();
    void OnCharacterWonFinished();
    void OnCharacterWon();
    void OnCloseTuto();
    void TakeTheCameraOff();

    engine::Ref<RopeDropLevelData> _currentLevel;
    engine::Ref<RopeDropCharacter> _character;
    engine::Ref<RopeDropCamera> _ropeCamera;
    engine::Ref<GameMechBehaviours::Tutorial::EasyTutorialHandler> _tuto;
};

} // namespace RopeDrop
