/*
 * Writes a minigame's render overrides into the global render settings when the component awakes,
 * then activates that minigame with the level index set in the scene.
 */
#include "game/MiniGames/Template/Manipulator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace GameMechBehaviours::MiniGames::Template {

using engine::RenderSettings;

void Manipulator::Awake() {
    MiniGameManager* m = _manager.Get();
    if (!m) {
        engine::Log::Error("Manipulator on {0}: no minigame to run", GetGameObject()->Name);
        return;
    }
    if (m->CustomSkyBox()) RenderSettings::Skybox = m->CustomSkyBox();
    if (m->UseCustomShadowDistance()) engine::QualitySettings::SetShadowDistance(m->CustomShadowDistance());
    // Unlike the other settings, ambient light is written in both cases, so what the scene had is
    // replaced.
    if (m->UseSkyBoxAsEnvironmentLightingSource()) {
        RenderSettings::AmbientMode = engine::AmbientMode::Skybox;
        RenderSettings::AmbientLight = engine::Color(1, 1, 1, 1);
    } else {
        RenderSettings::AmbientMode = engine::AmbientMode::Flat;
        RenderSettings::AmbientLight = m->AmbientColor();
    }
    if (m->CustomSun().IsAlive()) RenderSettings::Sun = m->CustomSun();
    // Without the override the scene's fog stays as it is; it is not switched off.
    if (m->UseFog()) {
        RenderSettings::Fog = true;
        RenderSettings::FogMode = m->FogMode();
        RenderSettings::FogColor = m->FogColor();
        RenderSettings::FogStartDistance = m->FogStart();
        RenderSettings::FogEndDistance = m->FogEnd();
        RenderSettings::FogDensity = m->FogStrength();
    }
    // Follows the writes above so that the refresh works from the new values, and precedes
    // activation.
    RenderSettings::RefreshEnvironmentLighting();
    m->ActivateMiniGame(_miniGameLevelIndex, false);
}

} // namespace GameMechBehaviours::MiniGames::Template
