#pragma once
// A camera-facing strip through a list of points. Only the first
// PositionCount points are drawn; with Loop the last joins the first. Width
// and colour run from start to end along the point list. Points are world
// positions, or local to the object with UseWorldSpace false.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    int PositionCount() const { return _count; }
    // Growing adds points at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    // Refused with an error outside 0..PositionCount-1.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Overwrites the first points with these (PositionCount is unchanged).
    void SetPositions(std::span<const Vector3> positions);
    std::vector<Vector3> GetPositions() const;

    bool UseWorldSpace = true;
    bool Loop = false;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    float WidthMultiplier = 1.0f;
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();

    Bounds WorldBounds() const override;

protected:
    void Collect(detail::DrawCollector& out) override;
    bool HasContent() const override;
    MaterialKind DefaultMaterialKind() const override { return MaterialKind::Sprite; }

private:
    Vector3 WorldPoint(int i) const;
    std::vector<Vector3> _positions;
    int _count = 0;
};

} // namespace engine
