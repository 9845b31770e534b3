/*
 * Casts a ray for each current touch and remembers, per finger, the last surface and UV, so the
 * next frame can join the points into a stroke.
 */
#include "engine/extras/PointerPainter.h"

#include "engine/input/Input.h"

#include <set>

namespace engine {

void PointerPainter::OnDisable() {
    Painter::OnDisable();
    _last.clear();
}

void PointerPainter::Paint() {
    engine::Camera* cam = Camera.Get();
    if (!cam) return;
    std::set<int> down;
    for (const Touch& t : Input::Touches()) {
        down.insert(t.FingerId);
        auto hit =
            Painting::Raycast(cam->ScreenPointToRay(t.Position), cam->Far, LayerMask & cam->CullingMask);
        auto it = _last.find(t.FingerId);
        if (!hit) {
            // Leaving the surface ends the stroke; coming back starts with a single disc, not a
            // line across the gap.
            if (it != _last.end()) _last.erase(it);
            continue;
        }
        std::optional<Vector2> from;
        if (it != _last.end() && it->second.Surface.Get() == hit->Surface && t.Phase != TouchPhase::Began)
            from = it->second.UV;
        Painting::Stroke(*hit->Surface->Target(), from, hit->UV, Radius, Color);
        if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled)
            _last.erase(t.FingerId);
        else
            _last[t.FingerId] = Last{hit->Surface, hit->UV};
    }
    // Drops fingers that vanished without an Ended or Canceled touch.
    std::erase_if(_last, [&](const auto& kv) { return !down.count(kv.first); });
}

} // namespace engine
