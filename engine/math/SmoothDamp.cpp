// The smooth-damp spring, scalar and vector. The steps are fixed (and tested
// row by row) because camera and follow motion in the game were tuned on them:
//   omega = 2 / T;  x = omega * dt;  e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3)
//   c = current - target, limited to maxSpeed * T;  target' = current - c
//   t = (vel + omega * c) * dt;  vel = (vel - omega * t) * e;  out = target' + (c + t) * e
// and if out passed the real target it is put on it with vel = 0.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// T below this would divide by (nearly) zero; the spring is then simply very stiff.
constexpr float kMinSmoothTime = 0.0001f;

float Decay(float omega, float dt) {
    float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

template <typename V>
V SmoothDampVector(const V& current, const V& target, V& velocity, float smoothTime, float dt,
                   float maxSpeed) {
    smoothTime = Mathf::Max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Decay(omega, dt);
    V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    V limitedTarget = current - change;
    V temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    V out = limitedTarget + (change + temp) * e;
    if (V::Dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = V::Zero();
    }
    return out;
}

} // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = Max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Decay(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float limitedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = limitedTarget + (change + temp) * e;
    if ((target - current) * (out - target) > 0.0f) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
    return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

} // namespace engine
