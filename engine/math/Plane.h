#pragma once
// Infinite plane: points p with Dot(normal, p) + distance == 0. The normal is
// unit length when built from the constructors (a zero normal stays zero and
// the plane then hits nothing).
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(const Vector3& inNormal, const Vector3& point) { SetNormalAndPosition(inNormal, point); }
    // Normal = Cross(b - a, c - a), normalised. Collinear points give a zero normal.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& point) {
        normal = inNormal.Normalized();
        distance = -Vector3::Dot(normal, point);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
        normal = Vector3::Cross(b - a, c - a).Normalized();
        distance = -Vector3::Dot(normal, a);
    }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    // True on the normal's side (strictly).
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    Plane Flipped() const {
        Plane f;
        f.normal = -normal;
        f.distance = -distance;
        return f;
    }
    void Flip() { *this = Flipped(); }

    // enter is the distance along the ray to the plane. A ray parallel to the plane
    // returns false with enter = 0; a plane behind the origin returns false with a
    // negative enter (the hit on the line behind).
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
