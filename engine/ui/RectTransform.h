#pragma once
// A Transform laid out in its parent's rectangle. AnchoredPosition is what
// is kept; the local position follows from the parent's rect:
//   anchor box A = parent.min + anchor * parent.size   (parent's local space)
//   size         = A.size + SizeDelta
//   pivot point  = lerp(A.min, A.max, Pivot) + AnchoredPosition = local position (x, y)
//   rect.min     = pivot point - size * Pivot
// A parent that is not a RectTransform has an empty rect at its origin.
// Changes apply at once, to the children too, so the pose is right headless
// and between frames. Setting the local position (a tween, SetParent with
// keepWorldPose) moves AnchoredPosition with it.
// "Fill" is anchors (0,0)-(1,1) with zero offsets.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchored; }
    Vector3 AnchoredPosition3D() const { return {_anchored.x, _anchored.y, LocalPosition().z}; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    // Moves the rect so the pivot stays where it is in the parent.
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPosition3D(const Vector3& v);
    void SetSizeDelta(const Vector2& v);

    // Lower-left corner relative to the lower-left anchor, and the upper-right
    // corner relative to the upper-right anchor.
    Vector2 OffsetMin() const { return _anchored - Vector2::Scale(_sizeDelta, _pivot); }
    Vector2 OffsetMax() const { return _anchored + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // Anchors (0,0)-(1,1), zero offsets.
    void SetFill();

    // In local space (the pivot is the origin).
    engine::Rect Rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;
    // The same in the parent's space.
    engine::Rect RectInParent() const;

    // Sets the size along an axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The root of a canvas is driven by the canvas (size, pose); it calls this.
    void DriveRoot(const Vector2& size, const Vector3& worldPosition, const Quaternion& worldRotation,
                   const Vector3& localScale);

    // Re-reads the parent's rect (after a reparent without keeping the pose).
    void RefreshLayout();
    // RefreshLayout when the parent changed since the layout was last worked
    // out; the UI passes call it on every object they visit.
    void EnsureLaidOut() {
        if (!_synced || !GetGameObject() || GetGameObject()->Parent() != _rectParent) Apply();
    }

protected:
    void OnPoseChanged() override;
    void Awake() override;

private:
    engine::Rect ParentRect() const;
    engine::Rect ComputeRect() const;
    void Apply();
    void ApplyChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchored{0, 0};
    Vector2 _sizeDelta{100, 100};
    engine::Rect _lastRect{-50, -50, 100, 100};
    bool _applying = false;
    bool _synced = false;
    // The parent _lastRect was worked out under; another parent means a reparent.
    const GameObject* _rectParent = nullptr;
};

} // namespace engine
