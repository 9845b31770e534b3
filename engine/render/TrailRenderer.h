#pragma once
// A camera-facing strip behind a moving object. In the visuals phase a
// point is added once the object has moved MinVertexDistance from the last
// one (the first as soon as it emits); points are kept in world space and
// age on scaled time, dying after Time seconds. Width and colour fade from
// the start values at the head to the end values at Time seconds of age.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <deque>

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    // Lifetime of a point in seconds.
    float Time = 5.0f;
    float MinVertexDistance = 0.1f;
    float StartWidth = 1.0f;
    float EndWidth = 0.0f;
    float WidthMultiplier = 1.0f;
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color(1, 1, 1, 0);
    // Off: no new points (the old ones still age and die).
    bool Emitting = true;

    void Clear();
    int PositionCount() const { return int(_points.size()); }
    // Oldest first.
    Vector3 GetPosition(int index) const;

    Bounds WorldBounds() const override;
    // The visuals phase: age, drop and add points.
    void Simulate();

protected:
    void Collect(detail::DrawCollector& out) override;
    bool HasContent() const override;
    MaterialKind DefaultMaterialKind() const override { return MaterialKind::Sprite; }
    void OnDisable() override;

private:
    struct Point {
        Vector3 Position;
        double Born;
    };
    std::deque<Point> _points;
};

} // namespace engine
