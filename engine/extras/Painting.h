#pragma once
// The painting pass of the visuals phase, in this order: every running
// painter (in enabling order), then every enabled change counter, then the
// uploads of the paintable textures that changed. Install is idempotent.
// Painters find surfaces with a physics ray: the nearest collider hit must
// carry an enabled PaintableSurface, and a triangle mesh collider gives the
// UV there.
#include "engine/extras/PaintableSurface.h"
#include "engine/math/Ray.h"

#include <optional>

namespace engine {

struct PaintHit {
    PaintableSurface* Surface = nullptr;
    Vector2 UV;
    Vector3 Point;
    float Distance = 0;
};

class Painting {
public:
    static void Install();
    static void RunVisuals();

    static std::optional<PaintHit> Raycast(const Ray& ray, float maxDistance, int layerMask);
    // A stroke of discs from `from` (when given) to `to`, spaced at most radius/2
    // texels apart, so a fast drag leaves no gaps. Returns the texels changed.
    static int Stroke(PaintableTexture& target, const std::optional<Vector2>& from, const Vector2& to,
                      float radius, Color32 color);
};

// Base of the painters: Paint runs in the painting pass while the painter
// is enabled on an active object.
class Painter : public Component {
public:
    ~Painter() override;
    virtual void Paint() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
