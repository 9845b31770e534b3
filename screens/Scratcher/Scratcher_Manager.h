/*
 * Starts the deal from Start through the game play reference, and exposes inherited light, shadow
 * and fog fields through plain getters. The two halves share no state: changing a setting does not
 * touch the deal.
 */
#pragma once
// The scratch card's scene: deals its card on its first frame. It carries a
// minigame's render settings, which nothing reads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/Interfaces/LightAndShadowSettingsFields.h"
#include "screens/Scratcher/Scratcher_GamePlay.h"

#include <memory>

namespace Scratcher_Meta {

class Scratcher_Manager : public engine::Component,
                          public GameMechBehaviours::Interfaces::LightAndShadowSettingsFields {
public:
    // The deal's result is dropped, so a refusal shows only in the log. Calling this again deals a
    // fresh card.
    void Initialize();

    // The caller shares ownership of the material, whereas CustomSun hands out a Ref that has to
    // be resolved before use.
    std::shared_ptr<engine::Material> CustomSkyBox() const { return _customSkyBox; }
    engine::Ref<engine::Light> CustomSun() const { return _customSun; }
    bool UseSkyBoxAsEnvironmentLightingSource() const { return _useSkyBoxAsEnvironmentLightingSource; }
    engine::Color AmbientColor() const { return _ambientColor; }
    bool UseCustomShadowDistance() const { return _useCustomShadowDistance; }
    float CustomShadowDistance() const { return _customShadowDistance; }
    bool UseFog() const { return _useFog; }
    engine::Color FogColor() const { return _fogColor; }
    engine::FogMode FogMode() const { return _fogMode; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }
    float FogStrength() const { return _fogStrength; }

    // ---- Scene data ----
    engine::Ref<Scratcher_GamePlay> _gamePlay;

protected:
    void Start() override { Initialize(); }
};

} // namespace Scratcher_Meta
