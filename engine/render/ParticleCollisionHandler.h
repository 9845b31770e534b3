#pragma once
// The particle collision message, for components that want it.
namespace engine {

class GameObject;

// Components that want OnParticleCollision implement this too. A system's
// own object hears the object it hit; the hit object hears the system's object.
class ParticleCollisionHandler {
public:
    virtual ~ParticleCollisionHandler() = default;
    virtual void OnParticleCollision(GameObject* other) = 0;
};

} // namespace engine
