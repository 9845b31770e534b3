/*
 * Turns a camera's settings into matrices, point conversions and picking rays, and lists each
 * camera in a shared registry for as long as it lives. The clamped pixel rect gives the aspect,
 * which shapes the projection. World points pass through view and projection to the viewport and
 * then to pixels; the way back is computed from the aspect and view size, without inverting the
 * projection. Nothing is cached, so a changed field takes effect on the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RenderPipeline.h"

#include <cmath>

namespace engine {

Camera::Camera() : _creation(detail::Reg().NextCreation++) {
    detail::Reg().Cameras.Add(this);
}

// The registry holds plain pointers, so the camera must leave it before its memory goes.
Camera::~Camera() {
    detail::Reg().Cameras.Remove(this);
}

void Camera::Render() {
    detail::Pipeline().RenderImmediate(*this);
}

int Camera::TargetWidth() const {
    return TargetTexture ? TargetTexture->Width() : Screen::Width();
}
int Camera::TargetHeight() const {
    return TargetTexture ? TargetTexture->Height() : Screen::Height();
}

engine::Rect Camera::PixelRect() const {
    float w = float(TargetWidth()), h = float(TargetHeight());
    // Edges are clamped, not the size: a rect from 0.75 to 1.25 on a target 800 wide starts at 600
    // and is 200 wide.
    float x0 = Mathf::Clamp01(Rect.xMin()), y0 = Mathf::Clamp01(Rect.yMin());
    float x1 = Mathf::Clamp01(Rect.xMax()), y1 = Mathf::Clamp01(Rect.yMax());
    // A rect with negative size collapses to zero instead of giving a negative pixel size.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return engine::Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::PixelWidth() const {
    return int(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
    return int(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    engine::Rect r = PixelRect();
    // An empty rect yields 1, which keeps the projection free of a division by zero.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    auto* t = GetTransform();
    if (!t) return Matrix4x4::Identity();
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return CameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float a = Aspect();
    if (Orthographic) {
        float s = OrthographicSize;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, Near, Far);
    }
    return Matrix4x4::Perspective(FieldOfView, a, Near, Far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(v, 1.0f);
    float w = clip.w != 0 ? clip.w : 1.0f;
    // Maps clip -1..1 to 0..1, so the centre lands on 0.5. The z is the view-space distance, which
    // ViewportToWorldPoint expects back.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    engine::Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    engine::Rect r = PixelRect();
    float w = r.width != 0 ? r.width : 1.0f, h = r.height != 0 ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float a = Aspect();
    float sx = 2.0f * vp.x - 1.0f, sy = 2.0f * vp.y - 1.0f, d = vp.z;
    Vector3 local;
    if (Orthographic) {
        local = {sx * OrthographicSize * a, sy * OrthographicSize, d};
    } else {
        // Half the view height at distance 1. At 60 degrees it is about 0.577, so the top edge at
        // distance 10 lies 5.77 above the centre.
        float t = std::tan(FieldOfView * 0.5f * Mathf::Deg2Rad);
        local = {sx * t * a * d, sy * t * d, d};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
    Vector3 origin = ViewportToWorldPoint(Vector3(vp.x, vp.y, Near));
    if (Orthographic) {
        auto* t = GetTransform();
        return Ray(origin, t ? t->Forward() : Vector3::Forward());
    }
    // A second point one unit deeper gives a direction that is never zero, even with Near at 0.
    Vector3 far = ViewportToWorldPoint(Vector3(vp.x, vp.y, Near + 1.0f));
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
    Vector3 vp = ScreenToViewportPoint(Vector3(s.x, s.y, 0));
    return ViewportPointToRay(Vector2(vp.x, vp.y));
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    return detail::FrustumFromMatrix(ProjectionMatrix() * WorldToCameraMatrix());
}

Camera* Camera::Main() {
    // With several matches, the first in registry order wins.
    for (Camera* c : detail::Reg().Cameras.Items())
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && c->GetGameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : detail::Reg().Cameras.Items())
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) out.push_back(c);
    return out;
}

Camera* Camera::Current() {
    return detail::Pipeline().Current();
}

} // namespace engine
