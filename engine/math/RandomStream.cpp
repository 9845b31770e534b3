#include "engine/math/RandomStream.h"

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// The game stream's sequence; derived streams set bit 32 of theirs, so they can never share it.
constexpr std::uint64_t kGameSequence = 0;
constexpr std::uint64_t kDerivedSequenceBit = 1ull << 32;

// SplitMix64 finaliser: spreads (seed, id) so neighbouring ids start far apart.
std::uint64_t Mix64(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The reference PCG32 seeding: state and sequence go in through two steps.
RandomState Seeded(std::uint64_t initState, std::uint64_t sequence) {
    RandomState s;
    s.state = 0;
    s.inc = (sequence << 1u) | 1u;
    s.state = s.state * kMultiplier + s.inc;
    s.state += initState;
    s.state = s.state * kMultiplier + s.inc;
    return s;
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

} // namespace

RandomStream RandomStream::Derived(std::uint32_t seed, std::uint32_t streamId) {
    RandomStream r;
    std::uint64_t key = (static_cast<std::uint64_t>(seed) << 32) | streamId;
    r._state = Seeded(Mix64(key), kDerivedSequenceBit | streamId);
    return r;
}

void RandomStream::InitState(std::uint32_t seed) {
    _state = Seeded(seed, kGameSequence);
}

std::uint32_t RandomStream::NextUInt() {
    std::uint64_t old = _state.state;
    _state.state = old * kMultiplier + _state.inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::Value() {
    // 24 bits: every value on the grid is exact in a float, 0 and 1 included.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

namespace {

// Unbiased draw in [0, range) for range in [1, 2^32): values below 2^32 mod range
// would make the low results more likely, so they are redrawn.
std::uint32_t Bounded(RandomStream& r, std::uint32_t range) {
    std::uint32_t threshold = (0u - range) % range;
    for (;;) {
        std::uint32_t v = r.NextUInt();
        if (v >= threshold) return v % range;
    }
}

} // namespace

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Bounded(*this, range));
}

int RandomStream::RangeInclusive(int min, int max) {
    if (max < min) return min;
    std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1u;
    if (range > 0xffffffffull) return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt());
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            Bounded(*this, static_cast<std::uint32_t>(range)));
}

Vector3 RandomStream::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, kTwoPi);
    float rxy = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {rxy * std::cos(a), rxy * std::sin(a), z};
}

Vector3 RandomStream::InsideUnitSphere() {
    Vector3 dir = OnUnitSphere();
    // Cube root: volume grows with r^3, so this keeps the density even.
    return dir * std::cbrt(Value());
}

Vector2 RandomStream::InsideUnitCircle() {
    float a = Range(0.0f, kTwoPi);
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

Vector2 RandomStream::OnUnitCircle() {
    float a = Range(0.0f, kTwoPi);
    return {std::cos(a), std::sin(a)};
}

Quaternion RandomStream::RotationUniform() {
    // Shoemake's method: three uniforms to a uniformly distributed unit quaternion.
    float u1 = Value(), u2 = Value(), u3 = Value();
    float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    float a = kTwoPi * u2, b = kTwoPi * u3;
    return Quaternion::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

} // namespace engine
