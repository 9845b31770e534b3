#pragma once
// A seeded random stream: PCG32 (XSH-RR output over a 64-bit LCG state).
// Draw counts are part of the contract (seeded tests and replays depend on
// them); each function lists how many 32-bit draws it takes.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The whole state of a stream; copy it to replay the same draws.
struct RandomState {
    std::uint64_t state = 0;
    std::uint64_t inc = 1; // always odd
};
inline bool operator==(const RandomState& a, const RandomState& b) {
    return a.state == b.state && a.inc == b.inc;
}
inline bool operator!=(const RandomState& a, const RandomState& b) {
    return !(a == b);
}

class RandomStream {
public:
    // Seeded with 0.
    RandomStream() { InitState(0); }
    explicit RandomStream(std::uint32_t seed) { InitState(seed); }
    // An independent stream for one owner (a particle system, a simulator), from
    // the session seed and an id of the owner's choosing. Different ids give
    // unrelated sequences; none of them equals the stream InitState(seed) gives.
    static RandomStream Derived(std::uint32_t seed, std::uint32_t streamId);

    void InitState(std::uint32_t seed);
    RandomState State() const { return _state; }
    // An even inc is made odd, so any state read back or typed in is usable.
    void SetState(const RandomState& s) {
        _state = s;
        _state.inc |= 1u;
    }

    // 1 draw. The raw generator output.
    std::uint32_t NextUInt();
    // 1 draw. In [0, 1], both ends reachable (a 24-bit grid, each point equally likely).
    float Value();
    // 1 draw. a + (b - a) * Value(): inclusive, and b < a is fine.
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // In [min, max), unbiased (rejection). max <= min returns min and takes no draw;
    // otherwise 1 draw, more only on a rejection (chance < (max - min) / 2^32).
    int Range(int min, int max);
    // In [min, max]; same draws as Range(min, max + 1); max < min returns min, no draw.
    int RangeInclusive(int min, int max);
    // 1 draw. True with the given chance (Value() < chance; chance 1 is always true).
    bool Chance(float chance) { return chance >= 1.0f || Value() < chance; }

    // 3 draws (z, angle, radius). Uniform in the ball, surface included.
    Vector3 InsideUnitSphere();
    // 2 draws (z, angle). Uniform on the sphere.
    Vector3 OnUnitSphere();
    // 2 draws (angle, radius). Uniform in the disc.
    Vector2 InsideUnitCircle();
    // 1 draw (angle).
    Vector2 OnUnitCircle();
    // 3 draws. Uniform over all orientations.
    Quaternion RotationUniform();

private:
    RandomState _state;
};

} // namespace engine
