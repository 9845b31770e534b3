#pragma once
// The twelve render settings a screen brings with it, as authored scene
// data: the fields behind ILightAndShadowSettingsOverridable's answers.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <memory>

namespace GameMechBehaviours::Interfaces {

struct LightAndShadowSettingsFields {
    std::shared_ptr<engine::Material> _customSkyBox;
    engine::Ref<engine::Light> _customSun;
    bool _useSkyBoxAsEnvironmentLightingSource = true;
    engine::Color _ambientColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    bool _useCustomShadowDistance = false;
    float _customShadowDistance = 30.0f;
    bool _useFog = false;
    engine::Color _fogColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    engine::FogMode _fogMode = engine::FogMode::Linear;
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    float _fogStrength = 0.01f;
};

} // namespace GameMechBehaviours::Interfaces
