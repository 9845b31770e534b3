/*
 * Registers each light from construction to destruction, under a creation number that rises.
 * Direction falls back to the world's forward when there is no transform.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/Registry.h"

namespace engine {

Light::Light() : _creation(detail::Reg().NextCreation++) {
    detail::Reg().Lights.Add(this);
}

Light::~Light() {
    detail::Reg().Lights.Remove(this);
}

Vector3 Light::Direction() const {
    auto* t = GetTransform();
    return t ? t->Forward() : Vector3::Forward();
}

bool Light::IsLighting() const {
    return IsActiveAndEnabled() && !IsDestroying() && !GetGameObject()->IsDestroying();
}

} // namespace engine
