#pragma once
// A particle system that simulates and draws itself (camera-facing
// billboards, alpha blended, or additive with an Additive material).
//
// The simulation runs in the visuals phase on scaled time, or on unscaled
// time with Main.UseUnscaledTime (what a transition at time scale 0 needs).
// Emission accumulates fractions, so 200 per second over 1 s makes exactly
// 200. A burst at time t fires in the step that reaches t (t = 0 in the
// first step, t = Duration in the step that ends the loop). Emission never
// exceeds MaxParticles, however many a rate or a burst asks for; a rate that
// is not a finite number >= 0, a burst count below 0, cycles below 1 or a
// repeat interval that is not above 0 are clamped, with one log per system
// and setting. Activation with PlayOnAwake plays from time 0; deactivation
// stops and clears.
//
// Each system draws from its own random stream, derived from the session
// seed (ResetStreams) and its creation index since then, so emitting never
// shifts the game's draws and the same seed gives the same particles.
//
// Collision (Collision.Enabled): each particle's move over a step is cast
// through the installed ParticleCollisionQuery against the non-trigger 3D
// colliders of CollidesWith. A hit reflects the velocity (scaled by Bounce,
// then 1 - Dampen) and takes LifetimeLoss of the particle's lifetime (1 kills
// it). With SendCollisionMessages each object hit in a step gets one
// OnParticleCollision (see ParticleCollisionHandler), and the system's own
// object one per object it hit; GetCollisionEvents lists that step's hits.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/RandomStream.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleCollisionHandler.h"
#include "engine/render/ParticleCollisionQuery.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A constant, or a random value between two constants.
struct ParticleMinMaxCurve {
    enum class CurveMode { Constant, TwoConstants };
    CurveMode Mode = CurveMode::Constant;
    float ConstantMin = 0;
    float ConstantMax = 0;

    ParticleMinMaxCurve() = default;
    ParticleMinMaxCurve(float constant) : ConstantMin(constant), ConstantMax(constant) {}
    ParticleMinMaxCurve(float min, float max)
        : Mode(CurveMode::TwoConstants), ConstantMin(min), ConstantMax(max) {}
    // The constant (ConstantMax for two constants).
    float Constant() const { return ConstantMax; }
    // One draw for two constants, none for a constant.
    float Evaluate(RandomStream& random) const {
        return Mode == CurveMode::Constant ? ConstantMax : random.Range(ConstantMin, ConstantMax);
    }
};

// A colour, or a random blend between two.
struct ParticleMinMaxGradient {
    Color ColorMin = Color::White();
    Color ColorMax = Color::White();
    bool TwoColors = false;

    ParticleMinMaxGradient() = default;
    ParticleMinMaxGradient(const Color& c) : ColorMin(c), ColorMax(c) {}
    ParticleMinMaxGradient(const Color& a, const Color& b) : ColorMin(a), ColorMax(b), TwoColors(true) {}
    Color Evaluate(RandomStream& random) const {
        return TwoColors ? Color::Lerp(ColorMin, ColorMax, random.Value()) : ColorMax;
    }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Sphere, Box, Sprite };

struct ParticleCollisionEvent {
    Vector3 Intersection;
    Vector3 Normal;
    // The particle's velocity when it hit.
    Vector3 Velocity;
    Ref<Component> ColliderComponent;
    // The particle's colour when it hit (start colour times colour over lifetime).
    engine::Color Color = engine::Color::White();
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float Duration = 5.0f;
        bool Looping = true;
        float StartDelay = 0.0f;
        ParticleMinMaxCurve StartLifetime = 5.0f;
        ParticleMinMaxCurve StartSpeed = 5.0f;
        ParticleMinMaxCurve StartSize = 1.0f;
        // Applies to particles emitted after the change.
        ParticleMinMaxGradient StartColor = Color::White();
        float GravityModifier = 0.0f;
        ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
        int MaxParticles = 1000;
        bool PlayOnAwake = true;
        bool UseUnscaledTime = false;
    };
    struct Burst {
        float Time = 0;
        int Count = 0;
        // How many times it fires (at least 1), RepeatInterval apart (above 0).
        int Cycles = 1;
        float RepeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool Enabled = true;
        // Particles per second; writable while playing.
        float RateOverTime = 10.0f;
        std::vector<Burst> Bursts;
    };
    struct ShapeModule {
        bool Enabled = true;
        ParticleShapeType ShapeType = ParticleShapeType::Cone;
        // Cone: half-angle in degrees; cone and sphere: radius.
        float Angle = 25.0f;
        float Radius = 1.0f;
        // Box: full size.
        Vector3 Scale = Vector3::One();
        // Sprite: particles start on texels with alpha above the threshold,
        // laid out as a SpriteRenderer would draw the sprite, moving out of
        // its front (-z).
        std::shared_ptr<engine::Sprite> Sprite;
        float AlphaThreshold = 0.5f;
    };
    // Multiplies the start colour / size, interpolated over each particle's life.
    struct ColorOverLifetimeModule {
        bool Enabled = false;
        Color Start = Color::White();
        Color End = Color::White();
    };
    struct SizeOverLifetimeModule {
        bool Enabled = false;
        float Start = 1.0f;
        float End = 1.0f;
    };
    struct CollisionModule {
        bool Enabled = false;
        int CollidesWith = -1;
        float Bounce = 1.0f;
        float Dampen = 0.0f;
        float LifetimeLoss = 0.0f;
        bool SendCollisionMessages = false;
    };
    struct Particle {
        Vector3 Position; // in simulation space
        Vector3 Velocity;
        Color StartColor;
        float StartSize = 1;
        float Lifetime = 1;
        float Age = 0;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule Main;
    EmissionModule Emission;
    ShapeModule Shape;
    ColorOverLifetimeModule ColorOverLifetime;
    SizeOverLifetimeModule SizeOverLifetime;
    CollisionModule Collision;

    // From time 0 when stopped; resumes emitting when already playing.
    void Play();
    // Stops emitting; with clear, the live particles go too.
    void Stop(bool clear = false);
    void Clear();
    // n particles now, at the emitter (through the shape), even when stopped.
    void Emit(int count);
    // Emitting, or stopped by duration with particles still alive.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const;
    int ParticleCount() const { return int(_particles.size()); }
    // Seconds since Play, within the current loop.
    float PlaybackTime() const { return float(_time); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;
    // A particle's colour now: its start colour times colour over lifetime.
    engine::Color CurrentColor(const Particle& p) const;

    // Advances by dt seconds (the visuals phase calls it with the frame's delta).
    void Simulate(float dt);
    // Hits on `other` in the last step, appended to out; returns how many.
    int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

    // The session seed for the streams of systems created from now on;
    // creation indices count from 0 again.
    static void ResetStreams(uint32_t sessionSeed);

    Bounds WorldBounds() const override;

protected:
    void Collect(detail::DrawCollector& out) override;
    MaterialKind DefaultMaterialKind() const override { return MaterialKind::Particle; }
    bool HasContent() const override { return !_particles.empty(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Hit {
        Ref<GameObject> Other;
        ParticleCollisionEvent Event;
    };
    void EmitOne();
    // The emission settings as used this step, clamped (and logged once) where out of range.
    float UsableRate();
    Burst UsableBurst(const Burst& b);
    void WarnOnce(unsigned bit, const char* what, float value);
    unsigned _warned = 0;
    void StepParticles(float dt);
    void CollectSpriteTexels();

    RandomStream _random;
    std::vector<Particle> _particles;
    std::vector<Hit> _hits;
    std::vector<Vector2> _spriteTexels;
    const engine::Sprite* _texelsOf = nullptr;
    double _time = 0;
    double _delayLeft = 0;
    double _emitCarry = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _startedOnce = false;
};

} // namespace engine
