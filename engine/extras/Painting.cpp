/*
 * Runs the per-frame painting pass and gives painters their two tools, a ray query for surfaces
 * and a stroke of discs. Painters register themselves while enabled, and RunVisuals calls them
 * from a hook in the visuals phase. Counters tick after all painting so they see this frame's
 * changes, and uploads come last so that several strokes on one texture cost one upload.
 */
#include "engine/extras/Painting.h"

#include "engine/core/GameObject.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/time/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Painter*>& Painters() {
    static std::vector<Painter*> list;
    return list;
}
bool g_installed = false;
} // namespace

Painter::~Painter() {
    std::erase(Painters(), this);
}
void Painter::OnEnable() {
    if (std::find(Painters().begin(), Painters().end(), this) == Painters().end()) Painters().push_back(this);
}
void Painter::OnDisable() {
    std::erase(Painters(), this);
}

void Painting::Install() {
    if (g_installed) return;
    g_installed = true;
    // After particles (order 0), before the UI layout.
    Engine::AddHook(
        FramePhase::Visuals, "extras.painting", [] { RunVisuals(); }, 20);
}

void Painting::RunVisuals() {
    // Works on a copy because Paint may enable or disable painters, which edits the list and would
    // invalidate its iterators. Each painter is checked again right before its turn, as an earlier
    // one may have disabled it.
    std::vector<Ref<Painter>> painters(Painters().begin(), Painters().end());
    for (auto& r : painters)
        if (Painter* p = r.Get(); p && !p->IsDestroying() && p->IsActiveAndEnabled()) p->Paint();
    std::vector<Ref<ChangeCounter>> counters(ChangeCounter::All().begin(), ChangeCounter::All().end());
    for (auto& r : counters)
        if (ChangeCounter* c = r.Get(); c && !c->IsDestroying()) c->Tick();
    std::vector<Ref<PaintableTexture>> textures(PaintableTexture::All().begin(),
                                                PaintableTexture::All().end());
    for (auto& r : textures)
        if (PaintableTexture* t = r.Get(); t && !t->IsDestroying()) t->Upload();
}

std::optional<PaintHit> Painting::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    auto hit = Physics::Raycast(ray, maxDistance, layerMask);
    if (!hit || !hit->collider) return std::nullopt;
    GameObject* go = hit->collider->GetGameObject();
    if (!go || go->IsDestroying()) return std::nullopt;
    auto* surface = go->GetComponent<PaintableSurface>();
    // A hit without a triangle has no usable texture coordinate, so it counts as a miss.
    if (!surface || !surface->Accepts() || hit->triangleIndex < 0) return std::nullopt;
    return PaintHit{surface, hit->textureCoord, hit->point, hit->distance};
}

int Painting::Stroke(PaintableTexture& target, const std::optional<Vector2>& from, const Vector2& to,
                     float radius, Color32 color) {
    if (!from) return target.PaintDisc(to, radius, color);
    float w = float(target.Width()), h = float(target.Height());
    // Scaled to texels per axis, so spacing stays right on textures that are not square.
    Vector2 d((to.x - from->x) * w, (to.y - from->y) * h);
    float len = d.Magnitude();
    // The half-texel minimum keeps tiny radii from needing huge step counts. Radius 4 over 10
    // texels gives spacing 2 and 5 discs.
    float spacing = std::max(radius * 0.5f, 0.5f);
    int steps = std::max(1, int(std::ceil(len / spacing)));
    steps = std::min(steps, 4096);
    int changed = 0;
    // Starts at 1 because the disc at the start point belongs to the previous stroke. A texel
    // changed by several overlapping discs is counted each time.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        changed += target.PaintDisc(Vector2::LerpUnclamped(*from, to, t), radius, color);
    }
    return changed;
}

} // namespace engine
