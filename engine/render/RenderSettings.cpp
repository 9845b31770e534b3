/*
 * Turns the scene-wide settings into the ambient colour and the fog share of a render. In Skybox
 * mode the ambient colour is cached: the first AmbientTerm call fills it through
 * RefreshEnvironmentLighting, and later edits to the sky show only after another refresh. Flat
 * mode bypasses the cache. The state is static, so one set of values serves the whole program.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Cubemap.h"

#include <cmath>

namespace engine {

// Call this again after switching to Skybox mode: a refresh made in Flat mode also marks the cache
// valid, so AmbientTerm would keep returning that flat colour.
void RenderSettings::RefreshEnvironmentLighting() {
    if (AmbientMode == engine::AmbientMode::Skybox) {
        _skyAmbient = Skybox ? SkyAverageColor(*Skybox) : AmbientLight;
    } else {
        _skyAmbient = AmbientLight;
    }
    _skyAmbientValid = true;
}

engine::Color RenderSettings::AmbientTerm() {
    if (AmbientMode == engine::AmbientMode::Flat) return AmbientLight;
    if (!_skyAmbientValid) RefreshEnvironmentLighting();
    return _skyAmbient;
}

float RenderSettings::FogFactor(float d) {
    if (!Fog) return 1.0f;
    float f = 1.0f;
    switch (FogMode) {
    case engine::FogMode::Linear: {
        float range = FogEndDistance - FogStartDistance;
        // With start 0 and end 300, a depth of 75 gives 225 / 300 = 0.75. Equal distances would
        // divide by zero, so they become a hard step at the end distance.
        f = range != 0 ? (FogEndDistance - d) / range : (d < FogEndDistance ? 1.0f : 0.0f);
        break;
    }
    case engine::FogMode::Exponential:
        f = std::exp(-FogDensity * d);
        break;
    case engine::FogMode::ExponentialSquared: {
        float x = FogDensity * d;
        f = std::exp(-x * x);
        break;
    }
    }
    // Linear fog goes above 1 before the start distance and below 0 past the end.
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

engine::Color RenderSettings::SkyAverageColor(const Material& sky) {
    if (auto tex = sky.GetTexture("_Tex"); tex && tex->GetKind() == Texture::Kind::Cubemap)
        return static_cast<const Cubemap&>(*tex).AverageColor();
    // The gradient's mean over the sphere: directions are uniform in y, so
    // integrate the blend over y in [-1, 1].
    engine::Color top =
        sky.HasProperty("_TopColor") ? sky.GetColor("_TopColor") : engine::Color(0.35f, 0.55f, 0.9f);
    engine::Color horizon =
        sky.HasProperty("_HorizonColor") ? sky.GetColor("_HorizonColor") : engine::Color(0.8f, 0.85f, 0.9f);
    engine::Color bottom =
        sky.HasProperty("_BottomColor") ? sky.GetColor("_BottomColor") : engine::Color(0.35f, 0.33f, 0.3f);
    float e = sky.HasProperty("_Exponent") ? sky.GetFloat("_Exponent") : 1.0f;
    // The negated test also catches NaN, which a plain e <= 0 would let through.
    if (!(e > 0)) e = 1.0f;
    // Integral of y^e over [0, 1] is 1 / (e + 1): the share of the pole colour per hemisphere.
    float w = 1.0f / (e + 1.0f);
    // With exponent 1, w is 0.5 and each hemisphere averages halfway between horizon and pole;
    // with exponent 3, w is 0.25 and the horizon dominates.
    engine::Color upper = engine::Color::LerpUnclamped(horizon, top, w);
    engine::Color lower = engine::Color::LerpUnclamped(horizon, bottom, w);
    engine::Color avg = (upper + lower) * 0.5f;
    avg.a = 1.0f;
    return avg;
}

// These values repeat the header's initialisers, so change both together.
void RenderSettings::Reset() {
    Skybox.reset();
    Sun.Reset();
    AmbientMode = engine::AmbientMode::Flat;
    AmbientLight = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    Fog = false;
    FogMode = engine::FogMode::ExponentialSquared;
    FogColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    FogStartDistance = 0.0f;
    FogEndDistance = 300.0f;
    FogDensity = 0.01f;
    _skyAmbient = AmbientLight;
    _skyAmbientValid = false;
}

} // namespace engine
