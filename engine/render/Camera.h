#pragma once
// A camera. It looks along its object's +z; scale on its transform is
// ignored. The projection is left-handed (view z forward) mapped to GL clip
// space (Matrix4x4::Perspective/Ortho); the aspect is the pixel rect's width
// over its height. Screen pixels have their origin at the bottom left; the
// viewport runs from (0, 0) to (1, 1) over the camera's Rect.
// Conversions are pure maths on the current state and work on every back
// end, before any frame and for disabled cameras.
//
// Frame order: enabled cameras with a target texture render first, then
// screen cameras in ascending Depth (ties by creation order), then the
// overlay passes (UI). ClearFlags Depth keeps the colour below, so a camera
// composes over the cameras drawn before it.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Vertical, in degrees.
    float FieldOfView = 60.0f;
    bool Orthographic = false;
    // Half the view height in world units.
    float OrthographicSize = 5.0f;
    float Near = 0.3f;
    float Far = 1000.0f;
    // The viewport within the target, as fractions (clipped to 0..1 for drawing).
    engine::Rect Rect = engine::Rect(0, 0, 1, 1);
    float Depth = 0.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    engine::Color BackgroundColor = engine::Color(0.19f, 0.30f, 0.47f, 0.0f);
    // Layers drawn; EventMask is the layers the pointer system may hit through it.
    int CullingMask = -1;
    int EventMask = -1;
    // Null: the screen.
    std::shared_ptr<RenderTexture> TargetTexture;

    // Renders once now, into the target, with the current state, even when
    // disabled. Does nothing (with a warning) before the renderer starts.
    void Render();

    // Size of what it renders into (target texture or screen), and its pixel rect.
    int TargetWidth() const;
    int TargetHeight() const;
    engine::Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // (px, py, distance along the camera's forward).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // (x, y, distance along forward); x and y may lie outside the screen/viewport.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (parallel to forward when orthographic).
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    // The view volume's six planes (normals inward: left, right, bottom, top, near, far).
    std::array<Plane, 6> FrustumPlanes() const;

    // The first enabled camera tagged "MainCamera" on an active object, else null.
    static Camera* Main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> AllCameras();
    // The camera being rendered, during a render; null otherwise.
    static Camera* Current();

    uint64_t CreationIndex() const { return _creation; }

private:
    uint64_t _creation;
};

} // namespace engine
