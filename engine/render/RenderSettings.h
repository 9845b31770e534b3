#pragma once
// Scene-wide lighting: sky, sun, ambient and fog. Every value is readable
// and writable at any time, takes effect at the next render, and is
// recorded by the null back end.
// Fog uses the view depth d of a point (its distance along the camera's
// forward): Linear (end - d) / (end - start), Exponential e^(-density d),
// ExponentialSquared e^(-(density d)^2), each clamped to 0..1 as the share of
// the surface's own colour.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

enum class AmbientMode { Skybox, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    // A Skybox-kind material (gradient or cubemap); null draws the camera's
    // background colour instead.
    static inline std::shared_ptr<Material> Skybox;
    static inline Ref<Light> Sun;

    static inline engine::AmbientMode AmbientMode = engine::AmbientMode::Flat;
    static inline engine::Color AmbientLight = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);

    static inline bool Fog = false;
    static inline engine::FogMode FogMode = engine::FogMode::ExponentialSquared;
    static inline engine::Color FogColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    static inline float FogStartDistance = 0.0f;
    static inline float FogEndDistance = 300.0f;
    static inline float FogDensity = 0.01f;

    // Recomputes the ambient term: in Skybox mode the sky's average colour
    // (AmbientLight when there is no sky material), in Flat mode AmbientLight.
    // Flat mode follows AmbientLight live; Skybox mode keeps the colour of the
    // last refresh, as a baked environment does (the first render refreshes
    // it if nobody has).
    static void RefreshEnvironmentLighting();
    // The ambient colour the next render uses.
    static engine::Color AmbientTerm();

    // Share of the surface colour left at view depth d by the current fog
    // settings (1 with fog off).
    static float FogFactor(float viewDepth);

    // The average colour of a sky material (gradient or cubemap).
    static engine::Color SkyAverageColor(const Material& sky);

    // Defaults back (tests).
    static void Reset();

private:
    static inline engine::Color _skyAmbient = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    static inline bool _skyAmbientValid = false;
};

} // namespace engine
