/*
 * Emits, moves, collides and draws particles. Simulate runs a step in a fixed order: StepParticles
 * ages and moves the live particles and records their hits, then bursts and the rate turn the
 * elapsed time into Emit calls, and last the collision handlers are told. Collect later turns the
 * live particles into billboards. Play, Stop and Simulate share two flags: _emitting says whether
 * passing time still makes particles, while _playing stays set after that until a check finds none
 * left. Positions and velocities are kept in the space set by Main.SimulationSpace, so casting and
 * drawing convert them first.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/detail/DrawCollector.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Streams {
    uint32_t Seed = 0;
    uint32_t NextIndex = 0;
};
// A function-local static is built on first use, so a system constructed during static
// initialisation still finds it ready.
Streams& S() {
    static Streams s;
    return s;
}

// Returns a reference to the pointer so that Install can assign through it. The query is not owned
// or deleted here, so it must outlive its use by StepParticles.
ParticleCollisionQuery*& InstalledQuery() {
    static ParticleCollisionQuery* q = nullptr;
    return q;
}

const Vector3 Gravity(0.0f, -9.81f, 0.0f);

// A soft round dot: particles without a texture of their own draw with it.
const std::shared_ptr<Texture2D>& DefaultParticleTexture() {
    static std::shared_ptr<Texture2D> tex = [] {
        const int n = 32;
        auto t = std::make_shared<Texture2D>(n, n, Color32(255, 255, 255, 0));
        t->Name = "Default-Particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The half samples texel centres, which keeps the dot symmetric: x = 0 maps to
                // -0.96875 and x = 31 to 0.96875.
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1.0f - d);
                // Smoothstep flattens the falloff at centre and rim. Halfway out, a = 0.5 gives
                // 0.25 * 2 = 0.5, stored as alpha 128; corners lie beyond d = 1 and stay at 0.
                a = a * a * (3 - 2 * a);
                t->SetPixel(x, y, Color32(255, 255, 255, uint8_t(a * 255.0f + 0.5f)));
            }
        t->Apply();
        return t;
    }();
    return tex;
}

} // namespace

// Installing null turns collision off for all systems, as StepParticles then skips its casts.
void ParticleCollisionQuery::Install(ParticleCollisionQuery* query) {
    InstalledQuery() = query;
}
ParticleCollisionQuery* ParticleCollisionQuery::Installed() {
    return InstalledQuery();
}

// Systems already alive keep the stream they were built with. After a reset to seed 7 the next two
// systems derive from (7, 0) and (7, 1), so repeatable particles also need a repeatable creation
// order.
void ParticleSystem::ResetStreams(uint32_t sessionSeed) {
    S().Seed = sessionSeed;
    S().NextIndex = 0;
}

ParticleSystem::ParticleSystem() : _random(RandomStream::Derived(S().Seed, S().NextIndex++)) {
    detail::Reg().ParticleSystems.Add(this);
}

ParticleSystem::~ParticleSystem() {
    // Render::RunVisuals walks this registry, so a system left in it would be a dangling pointer.
    detail::Reg().ParticleSystems.Remove(this);
}

void ParticleSystem::OnEnable() {
    if (Main.PlayOnAwake) {
        // Forces Play into its restart branch, which resets the clock, the carried fraction and
        // the start delay.
        _playing = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    // With particles still alive after a Stop, _playing is set, so this is skipped and emission
    // goes on with the old clock, carry and remaining delay.
    if (!_playing) {
        _time = 0;
        _emitCarry = 0;
        _delayLeft = std::max(0.0f, Main.StartDelay);
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    // Clearing must come before the empty check: Stop(true) then ends play at once, while a plain
    // Stop with live particles leaves that to Simulate.
    if (clear) Clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
    // Hits go too, so GetCollisionEvents reports nothing after a clear.
    _hits.clear();
}

bool ParticleSystem::IsEmitting() const {
    return _playing && _emitting;
}

void ParticleSystem::Emit(int count) {
    // Only as many as there is room for: a huge count would stall the frame.
    int room = std::max(0, Main.MaxParticles) - int(_particles.size());
    // If MaxParticles was lowered below the live count, room is negative and the loop does not
    // run; live particles are not removed. With 990 of 1000 alive, Emit(50) makes 10.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// Each setting owns one bit of _warned, so a new check needs an unused one. All bursts of a system
// share the burst bits, so a second bad burst logs nothing more.
void ParticleSystem::WarnOnce(unsigned bit, const char* what, float value) {
    if (_warned & bit) return;
    _warned |= bit;
    Log::Warning(LogContext{DebugName()}, "ParticleSystem {0} {1} is out of range; clamped", what, value);
}

float ParticleSystem::UsableRate() {
    float rate = Emission.RateOverTime;
    if (std::isfinite(rate) && rate >= 0) return rate;
    WarnOnce(1u, "RateOverTime", rate);
    return 0.0f;
}

// Works on a copy, so the caller's settings keep their values and are checked again in each
// emission segment.
ParticleSystem::Burst ParticleSystem::UsableBurst(const Burst& b) {
    Burst u = b;
    if (b.Count < 0) {
        WarnOnce(2u, "burst count", float(b.Count));
        u.Count = 0;
    }
    if (b.Cycles < 1) {
        WarnOnce(4u, "burst cycles", float(b.Cycles));
        u.Cycles = 1;
    }
    // A single-cycle burst does not use the interval, so it is not checked then. The negated test
    // also catches NaN, and a zero would make CyclesIn divide by zero.
    if (u.Cycles > 1 && !(b.RepeatInterval > 0 && std::isfinite(b.RepeatInterval))) {
        WarnOnce(8u, "burst repeat interval", b.RepeatInterval);
        u.RepeatInterval = 0.01f;
    }
    if (!std::isfinite(b.Time)) {
        WarnOnce(16u, "burst time", b.Time);
        u.Count = 0;
    }
    return u;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.StartColor;
    if (ColorOverLifetime.Enabled)
        c = c * Color::LerpUnclamped(ColorOverLifetime.Start, ColorOverLifetime.End,
                                     Mathf::Clamp01(p.Age / p.Lifetime));
    return c;
}

namespace {

// How many cycles of a burst fall in [lo, hi) (or [lo, hi] when closed), in
// constant time: a burst of a million cycles costs no more than one.
int64_t CyclesIn(const ParticleSystem::Burst& b, double lo, double hi, bool closed) {
    // The interval of a single cycle is replaced by 1 to keep the divisions below valid. Example:
    // Time 0, interval 0.5, 3 cycles over [0.4, 1.0) finds first = 1 and tries end = 2, but 1.0 is
    // outside, so end drops to 1 and the count is 1. With closed set it is 2.
    double t0 = b.Time, ri = b.Cycles > 1 ? double(b.RepeatInterval) : 1.0;
    auto at = [&](int64_t c) { return t0 + double(c) * ri; };
    // The open upper end leaves a cycle exactly on a step boundary to the next step, so it does
    // not fire twice.
    auto inside = [&](double t) { return t >= lo && (t < hi || (closed && t <= hi)); };
    int64_t last = b.Cycles - 1;
    // First cycle at or after lo, corrected for rounding by the same test the times use.
    double guess = std::ceil((lo - t0) / ri);
    int64_t first = guess <= 0 ? 0 : guess > double(last) ? last + 1 : int64_t(guess);
    while (first > 0 && at(first - 1) >= lo)
        --first;
    while (first <= last && at(first) < lo)
        ++first;
    if (first > last || !inside(at(first))) return 0;
    double hiGuess = std::floor((hi - t0) / ri);
    int64_t end = hiGuess >= double(last) ? last : std::max<int64_t>(first, int64_t(hiGuess));
    // Division may round the guess off by one either way, so both ends are settled with the same
    // test on actual times.
    while (end < last && inside(at(end + 1)))
        ++end;
    while (end > first && !inside(at(end)))
        --end;
    return end - first + 1;
}

} // namespace

void ParticleSystem::CollectSpriteTexels() {
    _spriteTexels.clear();
    // Recorded before the null check, so EmitOne does not come back here for each particle of a
    // system without a sprite.
    _texelsOf = Shape.Sprite.get();
    if (!Shape.Sprite) return;
    const auto& s = *Shape.Sprite;
    const auto& tex = *s.Texture();
    int x0 = int(s.Rect().x), y0 = int(s.Rect().y);
    int w = int(s.Rect().width), h = int(s.Rect().height);
    // Truncated, so 0.5 becomes 127 and a texel needs alpha 128 or more; a threshold of 1 lets
    // none through.
    uint8_t threshold = uint8_t(Mathf::Clamp01(Shape.AlphaThreshold) * 255.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (tex.GetPixel(x0 + x, y0 + y).a > threshold) _spriteTexels.push_back({float(x), float(y)});
}

void ParticleSystem::EmitOne() {
    // Leaves before any random draw, so a refused particle does not shift the stream.
    if (int(_particles.size()) >= std::max(0, Main.MaxParticles)) return;
    Vector3 pos = Vector3::Zero(), dir = Vector3::Forward();
    if (Shape.Enabled) {
        switch (Shape.ShapeType) {
        case ParticleShapeType::Cone: {
            Vector2 d = _random.InsideUnitCircle();
            pos = Vector3(d.x * Shape.Radius, d.y * Shape.Radius, 0);
            // Direction leans out in proportion to the distance from the axis: straight ahead at
            // the centre, the full angle at the rim. At 45 degrees spread is 1, so d = (1, 0)
            // gives (1, 0, 1) normalised. The clamp keeps the tangent away from its pole at 90.
            float spread = std::tan(Mathf::Clamp(Shape.Angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vector3(d.x * spread, d.y * spread, 1.0f).Normalized();
            break;
        }
        case ParticleShapeType::Sphere: {
            Vector3 p = _random.InsideUnitSphere();
            pos = p * Shape.Radius;
            // A point almost at the centre has no usable direction, so it goes up.
            dir = p.SqrMagnitude() > 1e-8f ? p.Normalized() : Vector3::Up();
            break;
        }
        case ParticleShapeType::Box: {
            // Drawn in separate declarators because the evaluation order of function arguments is
            // unspecified, and the same seed must give the same axes.
            float x = _random.Range(-0.5f, 0.5f), y = _random.Range(-0.5f, 0.5f),
                  z = _random.Range(-0.5f, 0.5f);
            pos = Vector3::Scale(Vector3(x, y, z), Shape.Scale);
            break;
        }
        case ParticleShapeType::Sprite: {
            if (_texelsOf != Shape.Sprite.get()) CollectSpriteTexels();
            if (!_spriteTexels.empty()) {
                const auto& s = *Shape.Sprite;
                int i = _random.Range(0, int(_spriteTexels.size()));
                float jx = _random.Value(), jy = _random.Value();
                Vector2 t = _spriteTexels[size_t(i)];
                float ppu = s.PixelsPerUnit();
                // The jitter spreads starts across the texel, and the pivot becomes the origin.
                // Texel 3 with jitter 0.5, pivot 0.5, width 8 and 4 pixels per unit lands at (3.5
                // - 4) / 4 = -0.125.
                pos = Vector3((t.x + jx - s.Pivot().x * s.Rect().width) / ppu,
                              (t.y + jy - s.Pivot().y * s.Rect().height) / ppu, 0);
            }
            dir = Vector3::Back();
            break;
        }
        }
    }
    Particle p;
    // The order of these draws is part of the result: swapping two of them changes the particles a
    // seed gives.
    float speed = Main.StartSpeed.Evaluate(_random);
    // The floor keeps Age / Lifetime from dividing by zero.
    p.Lifetime = std::max(1e-4f, Main.StartLifetime.Evaluate(_random));
    p.StartSize = Main.StartSize.Evaluate(_random);
    p.StartColor = Main.StartColor.Evaluate(_random);
    p.Position = pos;
    p.Velocity = dir * speed;
    // World particles are placed once, at birth, so later movement of the emitter does not drag
    // them along.
    if (Main.SimulationSpace == ParticleSimulationSpace::World) {
        if (auto* t = GetTransform()) {
            Matrix4x4 m = t->LocalToWorldMatrix();
            p.Position = m.MultiplyPoint3x4(pos);
            p.Velocity = t->TransformDirection(dir) * speed;
        }
    }
    _particles.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (Main.SimulationSpace == ParticleSimulationSpace::World) return p.Position;
    auto* t = GetTransform();
    return t ? t->TransformPoint(p.Position) : p.Position;
}

void ParticleSystem::StepParticles(float dt) {
    bool local = Main.SimulationSpace == ParticleSimulationSpace::Local;
    auto* t = GetTransform();
    Vector3 g = Gravity * Main.GravityModifier;
    // Gravity points down in the world, so it is turned into the emitter's axes to act on local
    // velocities.
    if (local && t) g = t->InverseTransformDirection(g);
    ParticleCollisionQuery* query = Collision.Enabled ? ParticleCollisionQuery::Installed() : nullptr;
    Matrix4x4 toWorld = t ? t->LocalToWorldMatrix() : Matrix4x4::Identity();
    Matrix4x4 toLocal = local ? toWorld.Inverse() : Matrix4x4::Identity();

    // Survivors are packed towards the front in place. out never passes i, so no unread particle
    // is overwritten, and emission order is kept.
    size_t out = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) continue;
        // Velocity changes before position, so the move uses the new speed: from rest with
        // modifier 1 and dt 0.1, it becomes -0.981 and the particle drops 0.0981.
        p.Velocity += g * dt;
        Vector3 next = p.Position + p.Velocity * dt;
        bool dead = false;
        if (query) {
            Vector3 from = local ? toWorld.MultiplyPoint3x4(p.Position) : p.Position;
            Vector3 to = local ? toWorld.MultiplyPoint3x4(next) : next;
            if (auto hit = query->Cast(from, to, Collision.CollidesWith)) {
                Vector3 vWorld = local ? toWorld.MultiplyVector(p.Velocity) : p.Velocity;
                Vector3 n = hit->Normal.Normalized();
                // Built before the bounce, so the event carries the incoming velocity.
                ParticleCollisionEvent ev{hit->Point, n, vWorld, Ref<Component>(hit->Collider),
                                          CurrentColor(p)};
                _hits.push_back({Ref<GameObject>(hit->Object), ev});
                float vn = Vector3::Dot(vWorld, n);
                // Removes the part of the velocity along the normal and adds it back reversed,
                // scaled by Bounce. For (2, -4, 0) on a floor with Bounce 0.5, vn is -4 and the
                // result is (2, 2, 0); Dampen 0.5 then halves it to (1, 1, 0).
                Vector3 bounced = (vWorld - n * ((1.0f + Collision.Bounce) * vn)) * (1.0f - Collision.Dampen);
                // The small offset starts the next cast just off the surface. The rest of this
                // step's move is dropped.
                Vector3 at = hit->Point + n * 1e-4f;
                next = local ? toLocal.MultiplyPoint3x4(at) : at;
                p.Velocity = local ? toLocal.MultiplyVector(bounced) : bounced;
                p.Age += Collision.LifetimeLoss * p.Lifetime;
                dead = Collision.LifetimeLoss >= 1.0f || p.Age >= p.Lifetime;
            }
        }
        if (dead) continue;
        p.Position = next;
        _particles[out++] = p;
    }
    _particles.resize(out);
}

void ParticleSystem::Simulate(float dt) {
    // Done before the dt check, so a paused step does not report old hits again.
    _hits.clear();
    if (!(dt > 0)) return;
    // Runs before emission, so new particles do not age or move in the step that makes them.
    StepParticles(dt);

    if (_playing && _emitting) {
        double remaining = dt;
        if (_delayLeft > 0) {
            double used = std::min(_delayLeft, remaining);
            _delayLeft -= used;
            remaining -= used;
        }
        // A zero duration would give segments of no length and the loop below would not end.
        double duration = std::max(0.01f, Main.Duration);
        while (remaining > 0 && _emitting) {
            // A step is split at the loop end. With Duration 5, time 4.9 and a step of 0.3, it
            // covers 4.9 to 5, then restarts and covers 0 to 0.2.
            double end = std::min(duration, _time + remaining);
            double seg = end - _time;
            if (Emission.Enabled) {
                // The step that ends the loop takes a burst at exactly Duration too.
                bool closing = end >= duration;
                for (const Burst& raw : Emission.Bursts) {
                    Burst b = UsableBurst(raw);
                    int64_t n = CyclesIn(b, _time, end, closing) * int64_t(b.Count);
                    if (n > 0) Emit(int(std::min<int64_t>(n, std::numeric_limits<int>::max())));
                }
                _emitCarry += double(UsableRate()) * seg;
                // The tiny addition accepts sums that rounding left just short of a whole number.
                // At rate 10 and steps of 0.016 the carry grows by 0.16; the seventh step reaches
                // 1.12, emits one and keeps 0.12.
                double want = std::floor(_emitCarry + 1e-9);
                int n = want >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : int(want);
                // The whole amount is taken off even if Emit had no room, so particles over the
                // limit are dropped, not owed.
                _emitCarry = std::max(0.0, _emitCarry - want);
                Emit(n);
            }
            remaining -= seg;
            _time = end;
            if (_time >= duration) {
                if (Main.Looping)
                    _time = 0;
                else
                    _emitting = false;
            }
        }
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;

    if (Collision.SendCollisionMessages && !_hits.empty()) {
        GameObject* self = GetGameObject();
        // Objects are listed once however many particles hit them, so each side gets one message
        // per pair.
        std::vector<GameObject*> others;
        for (auto& h : _hits) {
            GameObject* o = h.Other.Get();
            if (o && std::find(others.begin(), others.end(), o) == others.end()) others.push_back(o);
        }
        auto deliver = [](GameObject* to, GameObject* other) {
            if (!to || to->IsDestroying()) return;
            for (auto& c : to->Components()) {
                auto* handler = dynamic_cast<ParticleCollisionHandler*>(c.get());
                if (!handler || c->IsDestroying()) continue;
                // An exception from one handler is logged here so that the remaining handlers
                // still run.
                try {
                    handler->OnParticleCollision(other);
                } catch (const std::exception& e) {
                    Log::Error(LogContext{c->DebugName()}, "OnParticleCollision threw: {0}", e.what());
                }
            }
        };
        for (GameObject* o : others) {
            deliver(self, o);
            deliver(o, self);
        }
    }
}

// Hits last until the next Simulate or Clear, so handlers called during delivery can read them.
int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    int n = 0;
    for (auto& h : _hits)
        if (h.Other.Get() == other) {
            out.push_back(h.Event);
            ++n;
        }
    return n;
}

Bounds ParticleSystem::WorldBounds() const {
    auto* t = GetTransform();
    if (_particles.empty()) return Bounds(t ? t->Position() : Vector3::Zero(), Vector3::Zero());
    Vector3 mn = _particles[0].Position, mx = mn;
    float size = 0;
    for (auto& p : _particles) {
        mn = Vector3::Min(mn, p.Position);
        mx = Vector3::Max(mx, p.Position);
        size = std::max(size, p.StartSize);
    }
    // The factor is at least 1, so the box may be too large but not too small: 0.5 to 2 gives 2,
    // while 0.5 to 0.2 gives 1.
    if (SizeOverLifetime.Enabled) size *= std::max({1.0f, SizeOverLifetime.Start, SizeOverLifetime.End});
    Bounds b = Bounds::FromMinMax(mn, mx);
    b.Expand(size);
    if (Main.SimulationSpace == ParticleSimulationSpace::Local && t)
        b = detail::TransformBounds(b, t->LocalToWorldMatrix());
    return b;
}

void ParticleSystem::Collect(detail::DrawCollector& out) {
    if (_particles.empty()) return;
    const engine::Material& mat = MaterialAt(0);
    // A null texture here means the material brings its own.
    const Texture* tex = mat.MainTexture() ? nullptr : DefaultParticleTexture().get();
    bool local = Main.SimulationSpace == ParticleSimulationSpace::Local;
    auto* t = GetTransform();
    Matrix4x4 m = t ? t->LocalToWorldMatrix() : Matrix4x4::Identity();
    const auto& view = out.View();

    struct Draw {
        Vector3 Position;
        float Size;
        Color32 Color;
        float Depth;
    };
    std::vector<Draw> draws;
    draws.reserve(_particles.size());
    for (auto& p : _particles) {
        float life = Mathf::Clamp01(p.Age / p.Lifetime);
        float size = p.StartSize;
        if (SizeOverLifetime.Enabled)
            size *= Mathf::LerpUnclamped(SizeOverLifetime.Start, SizeOverLifetime.End, life);
        Color c = CurrentColor(p);
        Vector3 w = local ? m.MultiplyPoint3x4(p.Position) : p.Position;
        draws.push_back({w, size, Color32(c), Vector3::Dot(w - view.Position, view.Forward)});
    }
    // Blended particles draw far to near; additive ones need no order.
    if (mat.Kind() != MaterialKind::Additive)
        std::stable_sort(draws.begin(), draws.end(),
                         [](const Draw& a, const Draw& b) { return a.Depth > b.Depth; });
    out.BeginDynamic();
    for (auto& d : draws)
        out.AddBillboard(d.Position, d.Size, d.Color);
    out.EndDynamic(mat, tex);
}

} // namespace engine
