#pragma once
// MoneyGun's camera: the shared follow camera, in the global namespace as the
// scene data names it. Enabled by the gun when aiming starts.
#include "minigames/shared/FollowCamera.h"

class MoneyGunCameraFollow : public MiniGame::Shared::FollowCamera {};
