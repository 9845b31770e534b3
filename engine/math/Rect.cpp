/*
 * Overlap testing for Rect, and mapping between points and normalised coordinates.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

// Shifts the corner by the negative size before flipping the sign, so the covered area stays put:
// x 10, width -4 becomes x 6, width 4.
Rect Normalised(const Rect& r) {
    Rect n = r;
    if (n.width < 0.0f) n.x += n.width, n.width = -n.width;
    if (n.height < 0.0f) n.y += n.height, n.height = -n.height;
    return n;
}

} // namespace

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect a = allowInverse ? Normalised(*this) : *this;
    Rect b = allowInverse ? Normalised(other) : other;
    // A zero-size rect strictly inside another still overlaps it.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& r, const Vector2& normalized) {
    return {Mathf::Lerp(r.x, r.xMax(), normalized.x), Mathf::Lerp(r.y, r.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, const Vector2& point) {
    return {Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y)};
}

} // namespace engine
