/*
 * Saves the camera's Euler angles before the shared follow camera's own Start runs, so the record
 * shows the rotation it started with.
 */
#include "minigames/SpyDart/BoomerangCameraController.h"

#include "engine/core/Transform.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

void BoomerangCameraController::Start() {
    _initialRotation = GetTransform()->EulerAngles();
    FollowCamera::Start();
}

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
