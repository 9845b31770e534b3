#pragma once
// What one camera render saw, kept on every back end (the null back end
// keeps nothing else): the camera's state, the renderers it drew, its
// target and the render settings in force.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderSettingsState {
    bool Fog = false;
    engine::FogMode FogMode = engine::FogMode::ExponentialSquared;
    Color FogColor;
    float FogStartDistance = 0, FogEndDistance = 0, FogDensity = 0;
    engine::AmbientMode AmbientMode = engine::AmbientMode::Flat;
    Color AmbientLight;
    // The ambient colour actually used.
    Color AmbientTerm;
    // Material id of the sky (0 for none), instance id of the sun (0 for none).
    uint64_t SkyboxId = 0;
    uint64_t SunId = 0;
    float ShadowDistance = 0;
    int QualityLevel = 0;
    bool Shadows = false;
};

struct RenderRecord {
    int Frame = 0;
    // True for Camera::Render(), false for the frame's own renders.
    bool Immediate = false;
    uint64_t CameraId = 0;
    std::string CameraName;

    Vector3 Position;
    Quaternion Rotation;
    float FieldOfView = 0;
    bool Orthographic = false;
    float OrthographicSize = 0;
    float Near = 0, Far = 0;
    float Depth = 0;
    Rect PixelRect;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    Color BackgroundColor;
    int CullingMask = 0;

    // Texture id of the target; 0 for the screen.
    uint64_t TargetId = 0;
    // Instance ids of the drawn renderers, in draw order.
    std::vector<uint64_t> VisibleRenderers;
    // Instance ids of the lights used, the sun first.
    std::vector<uint64_t> Lights;
    RenderSettingsState Settings;

    bool Sees(uint64_t rendererId) const;
};

} // namespace engine
