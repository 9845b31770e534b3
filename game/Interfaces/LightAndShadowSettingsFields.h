#pragma once
// The twelve render overrides as serialized fields, for a screen that brings
// its own light (the chest room): the getters answer the fields.
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"

namespace GameMechBehaviours::Interfaces {

class LightAndShadowSettingsFields : public ILightAndShadowSettingsOverridable {
public:
    std::shared_ptr<engine::Material> CustomSkyBox() const override { return _customSkyBox; }
    engine::Ref<engine::Light> CustomSun() const override { return _customSun; }
    bool UseSkyBoxAsEnvironmentLightingSource() const override {
        return _useSkyBoxAsEnvironmentLightingSource;
    }
    engine::Color AmbientColor() const override { return _ambientColor; }
    bool UseCustomShadowDistance() const override { return _useCustomShadowDistance; }
    float CustomShadowDistance() const override { return _customShadowDistance; }
    bool UseFog() const override { return _useFog; }
    engine::Color FogColor() const override { return _fogColor; }
    engine::FogMode FogMode() const override { return _fogMode; }
    float FogStart() const override { return _fogStart; }
    float FogEnd() const override { return _fogEnd; }
    float FogStrength() const override { return _fogStrength; }

    // Scene data.
    std::shared_ptr<engine::Material> _customSkyBox;
    engine::Ref<engine::Light> _customSun;
    bool _useSkyBoxAsEnvironmentLightingSource = true;
    engine::Color _ambientColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    bool _useCustomShadowDistance = false;
    float _customShadowDistance = 30.0f;
    bool _useFog = false;
    engine::Color _fogColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::FogMode _fogMode = engine::FogMode::Linear;
    float _fogStart = 0.0f;
    float _fogEnd = 300.0f;
    float _fogStrength = 0.01f;
};

} // namespace GameMechBehaviours::Interfaces
