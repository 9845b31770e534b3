#pragma once
// The 2D twins of the 3D handler interfaces, with the same rules: exits,
// then enters, then stays after each step, in the order pairs began; stay
// from the step after enter, and every step for each touching pair; pairs
// end silently on disable, deactivate, destroy, layer or IsTrigger change.
#include "engine/physics2d/Collision2D.h"

namespace engine {

class Collider2D;

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

} // namespace engine
