/*
 * Gathers the graphics of active canvases into sorted batches, then turns those batches into draw
 * lists and pointer hits. CollectBatches sizes each canvas, walks its objects and sorts the
 * results; the overlay pass, the camera pass and the raycaster all start from it. Batches are
 * rebuilt on each of these calls and hold bare pointers, so they must be used before the canvases
 * or graphics go away. Install connects the passes, the layout step and the raycaster to the
 * engine.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

bool g_installed = false;

// The canvases from this one up to the root are all enabled.
bool ChainEnabled(const Canvas* c) {
    // The climb starts at the canvas's own object, so its own state counts too. Walk drops the
    // subtree below a disabled canvas; this gives the same result for a canvas further down that
    // starts a batch of its own.
    for (const GameObject* g = c->GetGameObject(); g; g = g->Parent())
        for (auto& comp : g->Components())
            if (auto* cv = dynamic_cast<Canvas*>(comp.get()); cv && (!cv->Enabled() || cv->IsDestroying()))
                return false;
    return true;
}

// Adds graphics depth first, parent before children, so later entries paint over earlier ones. On
// entry and on return Worlds and Graphics have the same length, and entry i of one belongs to
// entry i of the other.
void Walk(const Canvas* sorting, GameObject* go, const Matrix4x4& parent, CanvasBatch& out) {
    if (!go->ActiveSelf() || go->IsDestroying()) return;
    const auto& comps = go->Components();
    // If a Canvas component follows a Graphic on the same object, that graphic is already in the
    // list and has to be taken out again, back to this length.
    size_t mark = out.Graphics.size();
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (g->Enabled() && !g->IsDestroying()) out.Graphics.push_back(g);
        } else if (auto* cv = dynamic_cast<Canvas*>(c);
                   cv && cv != sorting && (cv->OverrideSorting || !cv->Enabled())) {
            // A canvas that sorts on its own (or is off) takes this subtree.
            out.Graphics.resize(mark);
            return;
        }
    }
    Transform* t = go->GetTransform();
    // The exact type test spares the usual case a dynamic_cast; derived types take the second
    // branch. Layout runs before the local position is read below.
    if (typeid(*t) == typeid(RectTransform))
        static_cast<RectTransform*>(t)->EnsureLaidOut();
    else if (auto* rt = dynamic_cast<RectTransform*>(t))
        rt->EnsureLaidOut();
    Matrix4x4 world = parent * Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    // Fills just the slots this object added. With 3 graphics collected before and 2 here, Worlds
    // grows from 3 to 5 and both new slots get this matrix.
    out.Worlds.resize(out.Graphics.size(), world);
    for (int i = 0; i < go->ChildCount(); ++i)
        Walk(sorting, go->GetChild(i), world, out);
}

// Hierarchy position, for ties of SortingOrder.
std::vector<int> PathOf(GameObject* go) {
    // Indices are collected upwards and then reversed, so the root comes first. Index 2 under a
    // root with index 0 gives {0, 0, 2}, where the leading 0 means a scene other than the
    // persistent one. A prefix compares as smaller, which puts a parent canvas before its nested
    // ones.
    std::vector<int> path;
    for (GameObject* g = go; g; g = g->Parent())
        path.push_back(g->SiblingIndex());
    path.push_back(go->GetScene() == SceneManager::PersistentScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

Color32 Shade(Color32 c, const engine::Color& tint) {
    return Color32(engine::Color(c) * tint);
}

// Appends a graphic's mesh mapped by its transform.
void Emit(Graphic& g, const Matrix4x4& m, UIMesh& mesh, DrawList& out, std::vector<DrawVertex>& verts) {
    mesh.Clear();
    g.PopulateMesh(mesh);
    if (mesh.Empty()) return;
    engine::Color tint = g.Tint();
    // Group alpha multiplies the graphic's own: 0.5 under a group at 0.5 gives 0.25, before the
    // vertex alpha is applied.
    tint.a *= CanvasGroup::AlphaOf(g.GetGameObject());
    for (auto& part : mesh.Parts) {
        verts.clear();
        for (auto& v : part.Vertices)
            verts.push_back(DrawVertex{m.MultiplyPoint3x4(Vector3(v.Position.x, v.Position.y, 0)), v.UV,
                                       Shade(v.Color, tint)});
        out.AddMesh(verts, part.Indices, part.Texture);
    }
}

class UIRaycaster final : public PointerRaycaster {
public:
    // Appends a result for each graphic hit, not just the topmost, and leaves earlier results in
    // the list.
    void Raycast(const Vector2& p, std::vector<RaycastResult>& out) override {
        _batches.clear();
        UISystem::CollectBatches(_batches);
        int64_t overlayIndex = 0;
        for (auto& b : _batches) {
            ui::RenderMode mode = b.Sorting->EffectiveRenderMode();
            Camera* cam = b.Sorting->EventCamera();
            if (mode != ui::RenderMode::ScreenSpaceOverlay) {
                if (!cam) continue;
                if (!cam->PixelRect().Contains(p)) continue;
            }
            int64_t index = 0;
            for (size_t gi = 0; gi < b.Graphics.size(); ++gi) {
                Graphic* g = b.Graphics[gi];
                // The counter moves before the RaycastTarget test, so it gives the place in
                // drawing order even when earlier graphics take no hits. Overlay canvases share
                // one count: after a first canvas with 3 graphics, the second starts at 3. Other
                // canvases each start from 0.
                int64_t order = mode == ui::RenderMode::ScreenSpaceOverlay ? overlayIndex++ : index++;
                if (!g->RaycastTarget) continue;
                RectTransform* rt = g->GetRectTransform();
                if (!rt) continue;
                if (mode == ui::RenderMode::ScreenSpaceOverlay) {
                    // Overlay space is screen space: most graphics miss their screen box.
                    Rect lr = rt->Rect();
                    const Matrix4x4& m = b.Worlds[gi];
                    // The bounds start inside out so that the first corner replaces them. Around a
                    // rotated rectangle the box is larger than the shape, so the exact test below
                    // still decides.
                    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                    for (Vector3 c : {Vector3(lr.xMin(), lr.yMin(), 0), Vector3(lr.xMin(), lr.yMax(), 0),
                                      Vector3(lr.xMax(), lr.yMax(), 0), Vector3(lr.xMax(), lr.yMin(), 0)}) {
                        Vector3 w = m.MultiplyPoint3x4(c);
                        x0 = std::min(x0, w.x);
                        y0 = std::min(y0, w.y);
                        x1 = std::max(x1, w.x);
                        y1 = std::max(y1, w.y);
                    }
                    if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
                }
                Vector2 local;
                float dist = 0;
                if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, p, cam, local, &dist))
                    continue;
                if (!rt->Rect().Contains(local) || !g->HitTest(local)) continue;
                if (!CanvasGroup::AllowsRaycasts(g->GetGameObject())) continue;
                RaycastResult r;
                r.Target = g->GetGameObject();
                r.ScreenPosition = p;
                r.WorldNormal = -(rt->Rotation() * Vector3::Forward());
                RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, p, cam, r.WorldPosition);
                r.DrawOrder = order;
                r.SortingOrder = b.Sorting->EffectiveSortingOrder();
                if (mode == ui::RenderMode::ScreenSpaceOverlay) {
                    r.Group = 0;
                } else {
                    r.Group = 1;
                    r.CameraDepth = cam->Depth;
                    r.CameraOrder = cam->CreationIndex();
                    // A nested camera-space canvas takes its root's plane distance; a world-space
                    // one takes the distance measured for this hit.
                    if (mode == ui::RenderMode::ScreenSpaceCamera) {
                        r.Kind = 0;
                        r.Distance = b.Sorting->RootCanvas()->PlaneDistance;
                    } else {
                        r.Kind = 1;
                        r.Distance = dist;
                    }
                }
                out.push_back(r);
            }
        }
    }

private:
    std::vector<CanvasBatch> _batches;
};

// Install gives this object's address to the event system, so it needs static storage.
UIRaycaster& Raycaster() {
    static UIRaycaster r;
    return r;
}

} // namespace

// Roots and canvases with OverrideSorting each get a batch. The graphics of other nested canvases
// are found by the walk of the canvas above them.
void UISystem::CollectBatches(std::vector<CanvasBatch>& out) {
    out.clear();
    struct Entry {
        CanvasBatch Batch;
        int Group;
        std::vector<int> Path;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::Active()) {
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (!c->IsRootCanvas() && !c->OverrideSorting) continue;
        if (!ChainEnabled(c)) continue;
        c->UpdateRootLayout();
        Entry e;
        e.Batch.Sorting = c;
        // Walk multiplies in the canvas's own local transform, so it starts from the parent's
        // matrix; the canvas's own matrix would apply that transform twice.
        Transform* parent = c->GetTransform()->Parent();
        Walk(c, c->GetGameObject(), parent ? parent->LocalToWorldMatrix() : Matrix4x4::Identity(), e.Batch);
        e.Group = c->EffectiveRenderMode() == ui::RenderMode::ScreenSpaceOverlay ? 0 : 1;
        e.Path = PathOf(c->GetGameObject());
        entries.push_back(std::move(e));
    }
    // Lower orders are drawn first, so within a group a canvas with SortingOrder 5 covers one with
    // 2.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Group != b.Group) return a.Group < b.Group;
        int sa = a.Batch.Sorting->SortingOrder, sb = b.Batch.Sorting->SortingOrder;
        if (sa != sb) return sa < sb;
        return a.Path < b.Path;
    });
    for (auto& e : entries)
        out.push_back(std::move(e.Batch));
}

// CollectBatches also sizes the canvases it takes, so a pass built outside the frame loop does not
// need this to have run.
void UISystem::UpdateLayout() {
    for (Canvas* c : Canvas::Active())
        if (c->IsRootCanvas() && c->IsActiveAndEnabled()) c->UpdateRootLayout();
}

void UISystem::BuildOverlay(DrawList& out) {
    std::vector<CanvasBatch> batches;
    CollectBatches(batches);
    UIMesh mesh;
    std::vector<DrawVertex> verts;
    for (auto& b : batches) {
        if (b.Sorting->EffectiveRenderMode() != ui::RenderMode::ScreenSpaceOverlay) continue;
        for (size_t i = 0; i < b.Graphics.size(); ++i)
            Emit(*b.Graphics[i], b.Worlds[i], mesh, out, verts);
    }
}

void UISystem::BuildCameraPass(Camera& camera, DrawList& out) {
    std::vector<CanvasBatch> batches;
    CollectBatches(batches);
    // Camera-space canvases by SortingOrder, farther planes first, then the world-space ones.
    std::vector<CanvasBatch*> mine, world;
    // Both lists point into batches, which must not be resized or reordered while they are in use.
    // World-space canvases are chosen by layer, so several cameras can draw the same one: layer 5
    // tests bit value 32 of the mask.
    for (auto& b : batches) {
        ui::RenderMode mode = b.Sorting->EffectiveRenderMode();
        if (mode == ui::RenderMode::ScreenSpaceCamera && b.Sorting->EventCamera() == &camera)
            mine.push_back(&b);
        else if (mode == ui::RenderMode::WorldSpace &&
                 (camera.CullingMask & (1 << b.Sorting->GetGameObject()->Layer())))
            world.push_back(&b);
    }
    // At equal order a plane at distance 100 is drawn before one at 10, so the nearer canvas
    // paints over it. Full ties keep the order CollectBatches gave, because the sort is stable.
    std::stable_sort(mine.begin(), mine.end(), [](CanvasBatch* a, CanvasBatch* b) {
        int sa = a->Sorting->EffectiveSortingOrder(), sb = b->Sorting->EffectiveSortingOrder();
        if (sa != sb) return sa < sb;
        return a->Sorting->RootCanvas()->PlaneDistance > b->Sorting->RootCanvas()->PlaneDistance;
    });
    UIMesh mesh;
    std::vector<DrawVertex> verts;
    for (auto* list : {&mine, &world})
        for (CanvasBatch* b : *list)
            for (size_t i = 0; i < b->Graphics.size(); ++i)
                Emit(*b->Graphics[i], b->Worlds[i], mesh, out, verts);
}

void UISystem::BuildDebugLabels(DrawList& out) {
    float screenH = float(Screen::Height());
    for (const DebugLabel& l : DebugGui::Pending()) {
        TextStyle style;
        style.Size = l.Size;
        auto runs = RichText::Parse(l.Text, style, false);
        TextSettings s;
        s.Vertical = VerticalWrapMode::Overflow;
        // Flips y from a top origin to a bottom one and takes off the height to reach the lower
        // edge: on a screen 1080 high, y 10 with height 30 becomes 1040.
        Rect r(l.Area.x, screenH - l.Area.y - l.Area.height, l.Area.width, l.Area.height);
        TextLayoutOutput lay;
        TextLayout::Layout(runs, s, r, lay);
        for (auto& g : lay.Glyphs) {
            float aw = float(g.Atlas->Width()), ah = float(g.Atlas->Height());
            // Scales atlas pixels to the 0 to 1 range: x 64 in an atlas 512 wide gives 0.125.
            Rect uv(g.AtlasRect.x / aw, g.AtlasRect.y / ah, g.AtlasRect.width / aw, g.AtlasRect.height / ah);
            out.AddQuad(g.Position, uv, Color32(l.Color), g.Atlas);
        }
    }
}

void UISystem::Install() {
    Input::Install();
    // Input::Install runs on each call, but the registrations below are made once per process.
    if (g_installed) return;
    g_installed = true;
    EventSystem::AddRaycaster(&Raycaster());
    Input::SetWindowToScreen([](const Vector2& p) { return Screen::WindowToScreenPoint(p); });
    Engine::AddHook(
        FramePhase::Visuals, "ui.layout", [] { UpdateLayout(); }, 100);
    // BuildDebugLabels reads the pending labels without removing them, so they must last until
    // drawing is done and be dropped here.
    Engine::AddHook(
        FramePhase::EndOfFrame, "ui.debug", [] { DebugGui::Clear(); }, -100);
    Renderer::AddOverlayPass(
        "ui", [](DrawList& out) { BuildOverlay(out); }, 0);
    Renderer::AddOverlayPass(
        "ui.debug", [](DrawList& out) { BuildDebugLabels(out); }, 1000);
    Renderer::AddCameraPass(
        "ui", [](Camera& cam, DrawList& out) { BuildCameraPass(cam, out); }, 0);
}

bool UISystem::IsInstalled() {
    return g_installed;
}

} // namespace engine::ui
