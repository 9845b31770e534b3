#pragma once
// Interfaces a component inherits (next to Component) to hear contacts of
// its object's colliders, and of the colliders of its body. After each step
// the exits come first, then the enters, then the stays, in the order the
// pairs began. Stay starts with the step after enter. A pair ends with exit
// only when the shapes stop overlapping: disabling, deactivating or
// destroying a collider, changing its layer or IsTrigger ends it silently.
// Handlers run on active objects only and not once their component is being
// destroyed; like events, disabled components still hear them. A handler may
// enable, disable, move or destroy anything: physics sees it at the next step.
#include "engine/physics3d/Collision.h"

namespace engine {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

} // namespace engine
