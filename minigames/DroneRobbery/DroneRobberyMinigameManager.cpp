/*
 * Runs the game from activation to the win. Before activation it chooses a drone and points the
 * camera at it, afterwards it starts the rise and shows the canvas, and the exit window later
 * calls FinishGame through Instance. HandleRewardedObject must have set _drone before the rise can
 * start.
 */
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void DroneRobberyMinigameManager::ShowCanvas(bool shown) {
    if (auto* canvas = Canvas.Get()) canvas->GetGameObject()->SetActive(shown);
}

void DroneRobberyMinigameManager::OnJustBeforeMiniGameActivated(int) {
    ShowCanvas(false);
    _instance = this;
    HandleRewardedObject();
}

void DroneRobberyMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* drone = _drone.Get()) drone->StartGame();
    ShowCanvas(true);
}

void DroneRobberyMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // The drone's turn plays a timed haptic that could otherwise outlast the game.
    Managers::VibrationManager::StopAllHaptics();
}

void DroneRobberyMinigameManager::HandleRewardedObject() {
    // Every drone is shut down first, which also drops its subscription to the robbery's end, so
    // only the chosen one will turn.
    for (auto& ref : _drones)
        if (auto* go = ref.Get())
            if (auto* drone = go->GetComponent<DroneBehaviour>()) drone->Deinitialize();
    // Cleared so that a failed choice below does not leave the previous drone in use.
    _drone = nullptr;
    auto* items = GameManager::RewardedObjectManager();
    int selected = items ? items->GetSelectedItem(_gameType) : 0;
    // With three drones, items 0 to 2 are valid; 3 or -1 is logged and becomes 0.
    if (selected < 0 || selected >= int(_drones.size())) {
        engine::Log::Error(engine::LogContext{DebugName()}, "{} (item {} of {}): drone 0 flies", NoDroneError,
                           selected, _drones.size());
        selected = 0;
    }
    // An empty list is tested separately, because the fallback index 0 does not exist there
    // either.
    auto* go = _drones.empty() ? nullptr : _drones[size_t(selected)].Get();
    auto* drone = go ? go->GetComponent<DroneBehaviour>() : nullptr;
    if (!drone) return;
    _drone = drone;
    go->SetActive(true);
    drone->Initialize();
    // Set before the rise ends, when the drone's StartGame enables this camera.
    if (auto* follower = _cameraFollower.Get()) follower->TargetToFollow = drone->GetTransform();
}

void DroneRobberyMinigameManager::FinishGame() {
    // The score is paid at once and only the finish is delayed. Nothing here stops a second
    // payment; the exit window's own one-time flag keeps it to one.
    GainScore(WinScore, FeedbackType::SmallFeedback);
    engine::Ref<DroneRobberyMinigameManager> self(this);
    engine::Tween::DelayedCall(GetGameObject(), FinishDelaySeconds, BindToCurrentPlay([self] {
                                   if (auto* me = self.Get()) me->FinishMiniGame(true);
                               }));
}

void DroneRobberyMinigameManager::Score() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
