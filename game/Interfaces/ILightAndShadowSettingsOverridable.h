#pragma once
// The twelve render overrides a screen or minigame brings with it. The
// minigame runner applies them when the owner shows (and puts the defaults
// back when it goes).
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <memory>

namespace GameMechBehaviours::Interfaces {

class ILightAndShadowSettingsOverridable {
public:
    virtual ~ILightAndShadowSettingsOverridable() = default;

    // Null: the scene's default sky.
    virtual std::shared_ptr<engine::Material> CustomSkyBox() const = 0;
    // Unset: the scene's default sun.
    virtual engine::Ref<engine::Light> CustomSun() const = 0;
    virtual bool UseSkyBoxAsEnvironmentLightingSource() const = 0;
    virtual engine::Color AmbientColor() const = 0;
    virtual bool UseCustomShadowDistance() const = 0;
    virtual float CustomShadowDistance() const = 0;
    virtual bool UseFog() const = 0;
    virtual engine::Color FogColor() const = 0;
    virtual engine::FogMode FogMode() const = 0;
    virtual float FogStart() const = 0;
    virtual float FogEnd() const = 0;
    // The fog density.
    virtual float FogStrength() const = 0;
};

} // namespace GameMechBehaviours::Interfaces
