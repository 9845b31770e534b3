#pragma once
// Where a minigame's camera stands, and how wide it sees, for one screen class.
#include "engine/math/Vector3.h"
#include "game/ScreenFitting/IphoneScreenRatios.h"

struct DeviceScreenConfigures {
    IphoneAspectRatios Devices = IphoneAspectRatios::Default;
    engine::Vector3 CameraPosition;
    float FieldOfView = 60.0f;
};
