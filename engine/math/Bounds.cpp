/*
 * Point, box and ray queries on an axis-aligned box. Each query derives the min and max corners
 * afresh from centre and extents, so nothing is cached between calls. SqrDistance builds on
 * ClosestPoint, and IntersectRay narrows one parameter interval axis by axis.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    Vector3 lo = Min(), hi = Max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

// A point inside the box is its own closest point, so the result is 0 there.
float Bounds::SqrDistance(const Vector3& p) const {
    return (ClosestPoint(p) - p).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box where it is inside all three axis ranges.
    Vector3 lo = Min(), hi = Max();
    // Starting at 0 instead of minus infinity drops what lies behind the origin: a box wholly
    // behind ends with tExit < 0 and misses.
    float tEnter = 0.0f;
    float tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (Mathf::Abs(d) < 1e-12f) {
            // Parallel to this slab: inside it for ever, or never.
            if (o < lo[axis] || o > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        // A negative direction meets the hi face first: lo -1, hi 1, o 5, d -1 gives 6 and 4,
        // swapped to 4..6.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = Mathf::Max(tEnter, t0);
        tExit = Mathf::Min(tExit, t1);
        if (tEnter > tExit) {
            distance = 0.0f;
            return false;
        }
    }
    distance = tEnter;
    return true;
}

} // namespace engine
