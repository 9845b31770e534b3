#pragma once
// A light. Every active, enabled directional light lights the scene (up to
// four, the sun first, then in creation order); only RenderSettings::Sun
// casts shadows, and only when its Shadows is not None. Point and spot
// lights are kept but not drawn.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType Type = LightType::Directional;
    engine::Color Color = engine::Color::White();
    float Intensity = 1.0f;
    LightShadows Shadows = LightShadows::None;
    // 0..1: how dark the shadow is.
    float ShadowStrength = 1.0f;

    // The direction light travels: the object's forward.
    Vector3 Direction() const;
    // Lights the scene now: enabled, on an active object, not being destroyed.
    bool IsLighting() const;
    uint64_t CreationIndex() const { return _creation; }

private:
    uint64_t _creation;
};

} // namespace engine
