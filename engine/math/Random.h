#pragma once
// The one seeded game stream. Game code draws only from here (or from a
// RandomStream derived from the session seed), so a recorded seed replays a
// session exactly. Before InitState it behaves as if seeded with 0. Draw counts
// are as documented on RandomStream.
#include "engine/math/RandomStream.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Global().InitState(seed); }
    static RandomState State() { return Global().State(); }
    static void SetState(const RandomState& s) { Global().SetState(s); }

    static float Value() { return Global().Value(); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static int RangeInclusive(int min, int max) { return Global().RangeInclusive(min, max); }
    static bool Chance(float chance) { return Global().Chance(chance); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector2 OnUnitCircle() { return Global().OnUnitCircle(); }
    static Quaternion RotationUniform() { return Global().RotationUniform(); }

    static RandomStream& Global();
};

} // namespace engine
