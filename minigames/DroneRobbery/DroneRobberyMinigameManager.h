#pragma once
// DroneRobbery on the minigame base: one room, no level list and no way to
// lose. Activation picks the drone of the selected rewarded item (drone 0,
// logged, when the selection has no drone), hides the others and sets it
// on the floor; the play lifts it. FinishGame (the drone is out of the
// window) pays 300 and finishes won 1 s later. Score pays 300 too, for an
// animation event no authored clip calls.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"

#include <vector>

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class DroneRobberyMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 300;
    static constexpr float FinishDelaySeconds = 1.0f;
    static constexpr const char* NoDroneError = "DroneRobbery has no drone for the selected item";

    static DroneRobberyMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}
    void HandleRewardedObject() override;

    void FinishGame();
    // For an animation event.
    void Score();

    DroneBehaviour* Drone() const { return _drone.Get(); }

    // ---- Scene data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    std::vector<engine::Ref<engine::GameObject>> _drones;
    engine::Ref<DroneCameraFollower> _cameraFollower;

private:
    void ShowCanvas(bool shown);
    engine::Ref<DroneBehaviour> _drone;
    static inline engine::Ref<DroneRobberyMinigameManager> _instance;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
