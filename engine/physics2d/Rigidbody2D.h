#pragma once
// A simulated 2D body in the xy plane. After each step a dynamic body's x, y
// and z angle are written to its transform; its z position is kept. A
// transform written by game code teleports it at the next step, keeping
// its velocity; a kinematic body moved by its transform gets the velocity of
// that displacement, so what rests on it is carried.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

namespace physics2d {
struct Body2DRec;
class World2D;
} // namespace physics2d

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodySleepMode2D { StartAwake, NeverSleep };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _type; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return _mass; }
    // Values not above zero are refused.
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float s);
    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float d);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    RigidbodySleepMode2D SleepMode() const { return _sleepMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // Force: applied over the next step. Impulse: changes the velocity now.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose between steps.
    Vector2 Position() const;
    float Rotation() const; // degrees

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics2d::World2D;
    physics2d::Body2DRec* _rec = nullptr;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    RigidbodySleepMode2D _sleepMode = RigidbodySleepMode2D::StartAwake;
    Vector2 _pendingVelocity;
    float _pendingAngularVelocity = 0;
};

} // namespace engine
