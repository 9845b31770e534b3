/*
 * Chooses a camera record by screen class and applies it. Run finds the camera, indexes the
 * scene's records by class, classifies the native screen size and hands the class to
 * ApplyConfigure, which depends on both the camera and the index being filled.
 */
#include "game/ScreenFitting/ScreenRatioFixer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

const char* NameOf(IphoneAspectRatios ratio) {
    switch (ratio) {
    case IphoneAspectRatios::Default:
        return "Default";
    case IphoneAspectRatios::IphoneXXsXrXsMax:
        return "IphoneXXsXrXsMax";
    case IphoneAspectRatios::AllIpads:
        return "AllIpads";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

// Keys are height first, and the table is built once, on the first call.
const std::map<Resolution, IphoneAspectRatios>& ScreenRatioFixer::DeviceToRatioMap() {
    static const std::map<Resolution, IphoneAspectRatios> map{
        {Resolution(1920, 1080), IphoneAspectRatios::Default},
        {Resolution(2436, 1125), IphoneAspectRatios::IphoneXXsXrXsMax},
        {Resolution(1792, 828), IphoneAspectRatios::IphoneXXsXrXsMax},
        {Resolution(2688, 1242), IphoneAspectRatios::IphoneXXsXrXsMax},
        {Resolution(2048, 1536), IphoneAspectRatios::AllIpads},
        {Resolution(2732, 2048), IphoneAspectRatios::AllIpads},
        {Resolution(2234, 1668), IphoneAspectRatios::AllIpads},
    };
    return map;
}

// The match is exact and depends on orientation: height 2436 with width 1125 is found, while
// height 1125 with width 2436 is not listed and gives Default.
IphoneAspectRatios ScreenRatioFixer::ClassOf(const Resolution& size) {
    auto& map = DeviceToRatioMap();
    auto it = map.find(size);
    return it == map.end() ? IphoneAspectRatios::Default : it->second;
}

void ScreenRatioFixer::Run() {
    _camera = GetComponent<engine::Camera>();
    // Clearing first lets a second Run drop records that have left the scene data. When two
    // records name the same class, the later one wins.
    _ratioToConfiguresMap.clear();
    for (const auto& record : DeviceScreenConfigures)
        _ratioToConfiguresMap[record.Devices] = record;
    ApplyConfigure(ClassOf(Resolution(engine::Screen::NativeHeight(), engine::Screen::NativeWidth())));
}

void ScreenRatioFixer::ApplyConfigure(IphoneAspectRatios ratio) {
    auto it = _ratioToConfiguresMap.find(ratio);
    if (it == _ratioToConfiguresMap.end()) it = _ratioToConfiguresMap.find(IphoneAspectRatios::Default);
    // Before Run the index is empty, so an early call ends here. Both this check and the camera
    // check come before any write, so the camera never gets a position without its field of view.
    if (it == _ratioToConfiguresMap.end()) {
        engine::Log::Error("ScreenRatioFixer: no Default record in DeviceScreenConfigures; the camera stays");
        return;
    }
    auto* camera = _camera.Get();
    if (!camera) {
        engine::Log::Error("ScreenRatioFixer: no camera on {0}; call Run first", GetGameObject()->Name);
        return;
    }
    camera->GetTransform()->SetPosition(it->second.CameraPosition);
    camera->FieldOfView = it->second.FieldOfView;
}
