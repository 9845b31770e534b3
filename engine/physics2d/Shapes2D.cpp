// The 2D collider types: setters and shape descriptions.
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/log/Log.h"
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <cmath>

namespace engine {

// The sign is dropped, so -2 gives a radius of 2. The transform's scale is applied later, when the
// fixtures are built.
void CircleCollider2D::SetRadius(float r) {
    _radius = std::fabs(r);
    ShapeChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
    Collider2DShape s;
    s.Type = Collider2DShape::Kind::Circle;
    // The offset travels apart from the size and is added in local space, before scale and
    // rotation.
    s.Offset = Offset();
    s.Radius = _radius;
    return s;
}

void BoxCollider2D::SetSize(const Vector2& size) {
    _size = Vector2(std::fabs(size.x), std::fabs(size.y));
    ShapeChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
    Collider2DShape s;
    s.Type = Collider2DShape::Kind::Box;
    s.Offset = Offset();
    s.Size = _size;
    return s;
}

PolygonCollider2D::PolygonCollider2D() {
    // A unit square until points are given, like a fresh box.
    SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // The decomposition works on its own cleaned copy, so Points() still returns the outline as
    // given, with its repeated or collinear points.
    auto d = physics2d::DecomposeConvex(points, 8);
    if (!d.Error.empty()) {
        // The constructor also comes through here, when there may be no game object to take a name
        // from.
        Log::Error(LogContext{GetGameObject() ? DebugName() : std::string("PolygonCollider2D")},
                   "PolygonCollider2D points refused: {0}", d.Error);
        return false;
    }
    _points = std::move(points);
    _pieces = std::move(d.Pieces);
    ShapeChanged();
    return true;
}

Collider2DShape PolygonCollider2D::Shape() const {
    Collider2DShape s;
    s.Type = Collider2DShape::Kind::Polygons;
    s.Offset = Offset();
    s.Pieces = _pieces;
    return s;
}

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0}, {0.5f, 0}} {}

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    bool finite = true;
    for (const Vector2& p : points)
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    // When both faults are present, the message names the missing points.
    if (points.size() < 2 || !finite) {
        Log::Error(LogContext{GetGameObject() ? DebugName() : std::string("EdgeCollider2D")},
                   "EdgeCollider2D points refused: {0}",
                   points.size() < 2 ? "fewer than 2 points" : "a point is not finite");
        return false;
    }
    _points = std::move(points);
    ShapeChanged();
    return true;
}

Collider2DShape EdgeCollider2D::Shape() const {
    Collider2DShape s;
    s.Type = Collider2DShape::Kind::Edges;
    s.Offset = Offset();
    // The line goes in as one open piece: 4 points become 3 edges, and a closed outline has to
    // repeat its first point at the end.
    s.Pieces.push_back(_points);
    return s;
}

} // namespace engine
