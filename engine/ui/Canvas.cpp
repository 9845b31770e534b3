/*
 * Answers a canvas's questions by walking up the parent canvases: render mode, camera and scale
 * come from the root, sorting from the nearest canvas that overrides it. These answers are worked
 * out at each call, so a reparent or a changed setting shows at once. UpdateRootLayout turns them
 * into a size and a pose for RectTransform::DriveRoot. Enabling and disabling keep one shared list
 * of canvases, which Active hands out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
void Remove(Canvas* c) {
    std::erase(List(), c);
}

// The search starts at the parent object because GetComponentInParent also looks at the object it
// is called on; starting at the canvas itself would find it again and RootCanvas would loop
// forever.
Canvas* ParentCanvas(const Canvas& c) {
    GameObject* p = c.GetGameObject() ? c.GetGameObject()->Parent() : nullptr;
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}
} // namespace

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c))
        c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->OverrideSorting) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c;
}

ui::RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas* root = RootCanvas();
    // ScaleFactor and UpdateRootLayout use the camera without a null check in camera mode, and
    // rely on this fallback for it.
    if (root->RenderMode == ui::RenderMode::ScreenSpaceCamera && !root->WorldCamera.Get())
        return ui::RenderMode::ScreenSpaceOverlay;
    return root->RenderMode;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (EffectiveRenderMode()) {
    case ui::RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case ui::RenderMode::ScreenSpaceCamera:
        return root->WorldCamera.Get();
    case ui::RenderMode::WorldSpace:
        return root->WorldCamera.Get() ? root->WorldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1.0f;
    ui::RenderMode mode = EffectiveRenderMode();
    if (mode == ui::RenderMode::WorldSpace) return 1.0f;
    float w = float(Screen::Width()), h = float(Screen::Height());
    if (mode == ui::RenderMode::ScreenSpaceCamera) {
        Rect pr = root->WorldCamera->PixelRect();
        w = pr.width;
        h = pr.height;
    }
    return scaler->ComputeScale(w, h);
}

void Canvas::UpdateRootLayout() {
    if (!IsRootCanvas()) {
        RootCanvas()->UpdateRootLayout();
        return;
    }
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    ui::RenderMode mode = EffectiveRenderMode();
    if (mode == ui::RenderMode::WorldSpace) return;
    float scale = ScaleFactor();
    if (mode == ui::RenderMode::ScreenSpaceOverlay) {
        float w = float(Screen::Width()), h = float(Screen::Height());
        // A 1600x1200 screen at scale 2 gives an 800x600 rect, centred at (800, 600) and scaled by
        // 2 back to the full screen.
        rt->DriveRoot(Vector2(w / scale, h / scale), Vector3(w * 0.5f, h * 0.5f, 0), Quaternion::Identity(),
                      Vector3(scale, scale, scale));
        return;
    }
    Camera* cam = WorldCamera.Get();
    Rect pr = cam->PixelRect();
    float h = pr.height > 0 ? pr.height : 1.0f;
    float d = PlaneDistance;
    float worldHeight = cam->Orthographic ? 2.0f * cam->OrthographicSize
                                          : 2.0f * d * std::tan(cam->FieldOfView * 0.5f * Mathf::Deg2Rad);
    // Makes the rect as tall as the view at distance d: a 90 degree view at 100 is 200 units high,
    // so 1000 pixels at scale 2 make 500 canvas units of 0.4 each.
    float s = worldHeight / h * scale;
    Transform* ct = cam->GetTransform();
    rt->DriveRoot(Vector2(pr.width / scale, pr.height / scale), ct->Position() + ct->Forward() * d,
                  ct->Rotation(), Vector3(s, s, s));
}

const std::vector<Canvas*>& Canvas::Active() {
    return List();
}

void Canvas::Awake() {
    if (!GetRectTransform()) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}
void Canvas::OnDisable() {
    Remove(this);
}
void Canvas::OnDestroy() {
    Remove(this);
}
Canvas::~Canvas() {
    // The list holds raw pointers, so the destructor removes this one too; erasing an absent entry
    // does nothing.
    Remove(this);
}

} // namespace engine::ui
