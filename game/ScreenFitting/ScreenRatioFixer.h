#pragma once
// Places a minigame's camera and sets its field of view for the class of
// the device's screen, looked up by its exact native size in pixels (a size
// not in the table is Default). The native size, not the render size: once
// the resolution optimiser has lowered the render size it matches no entry.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ScreenFitting/DeviceScreenConfigures.h"
#include "game/ScreenFitting/Resolution.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

class ScreenRatioFixer : public engine::Component {
public:
    // Called by a minigame when its level starts.
    void Run();
    // A class without a record uses Default's; without a Default record nothing changes.
    void ApplyConfigure(IphoneAspectRatios ratio);

    // The class of a screen size (height, width), Default when not listed.
    static IphoneAspectRatios ClassOf(const Resolution& size);
    static const std::map<Resolution, IphoneAspectRatios>& DeviceToRatioMap();

    // Scene data.
    std::vector<::DeviceScreenConfigures> DeviceScreenConfigures;

private:
    engine::Ref<engine::Camera> _camera;
    std::map<IphoneAspectRatios, ::DeviceScreenConfigures> _ratioToConfiguresMap;
};
