#pragma once
// Conversions between the engine's float vectors and the integer points the
// clipper works on (x 100000, truncated toward zero), and a normalised line.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <clipper.hpp>

#include <cstdint>
#include <vector>

namespace MiniGame::TerrainCore {

using IntPoint = ClipperLib::IntPoint;
// One outline: an outer one turns counter-clockwise, a hole clockwise.
using Polygon = std::vector<IntPoint>;

struct VectorEx {
    static constexpr float float2int64 = 100000.0f;

    // Truncated toward zero; a value no float grid could hold (not finite,
    // beyond 10^12 units) saturates instead of overflowing.
    static IntPoint ToVector2i(const engine::Vector2& v) { return IntPoint(ToInt(v.x), ToInt(v.y)); }
    static ClipperLib::cInt ToInt(float f) {
        constexpr float limit = 1e17f;
        float scaled = f * float2int64;
        if (!(scaled == scaled)) return 0;
        return ClipperLib::cInt(scaled < -limit ? -limit : scaled > limit ? limit : scaled);
    }
    static engine::Vector2 ToVector2f(const IntPoint& p) {
        return engine::Vector2(float(p.X) / float2int64, float(p.Y) / float2int64);
    }
    static engine::Vector3 ToVector3f(const engine::Vector2& v) { return engine::Vector3(v.x, v.y, 0.0f); }
    static engine::Vector3 ToVector3f(const IntPoint& p) { return ToVector3f(ToVector2f(p)); }

    // a x + b y + c = 0 with (a, b) of unit length.
    struct Line {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;

        Line() = default;
        Line(const IntPoint& p1, const IntPoint& p2);
        float GetDistance(const IntPoint& p) const;
    };
};

} // namespace MiniGame::TerrainCore
