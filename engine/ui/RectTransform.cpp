/*
 * Derives a rect and a local position from anchors, pivot, size delta and anchored position,
 * measured against the parent's rect. Setters change those fields and call Apply, which writes the
 * local position, keeps the rect and goes on to the children if the rect changed. OnPoseChanged
 * works the other way, turning an outside move back into an anchored position, and _applying stops
 * the class's own writes from coming back through it. A parent without a RectTransform counts as
 * an empty rect.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

engine::Rect RectTransform::ParentRect() const {
    GameObject* go = GetGameObject();
    GameObject* p = go ? go->Parent() : nullptr;
    if (!p) return {};
    if (auto* rt = dynamic_cast<RectTransform*>(p->GetTransform())) return rt->Rect();
    return {};
}

engine::Rect RectTransform::Rect() const {
    // Changes reach the children at once, so the kept rect holds while the parent is the same.
    if (_synced && GetGameObject() && GetGameObject()->Parent() == _rectParent) return _lastRect;
    return ComputeRect();
}

// The rect's origin is the pivot. In an 800x600 parent, anchors 0 to 1 with a size delta of (-20,
// -20) and a centre pivot give 780x580 starting at (-390, -290).
engine::Rect RectTransform::ComputeRect() const {
    engine::Rect parent = ParentRect();
    Vector2 size = Vector2::Scale(parent.Size(), _anchorMax - _anchorMin) + _sizeDelta;
    return engine::Rect(-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y);
}

engine::Rect RectTransform::RectInParent() const {
    engine::Rect r = Rect();
    Vector3 p = LocalPosition();
    return engine::Rect(r.x + p.x, r.y + p.y, r.width, r.height);
}

void RectTransform::Apply() {
    if (!GetGameObject()) return;
    engine::Rect parent = ParentRect();
    Vector2 aMin = parent.Min() + Vector2::Scale(_anchorMin, parent.Size());
    Vector2 aMax = parent.Min() + Vector2::Scale(_anchorMax, parent.Size());
    Vector2 pivotPoint =
        Vector2(aMin.x + (aMax.x - aMin.x) * _pivot.x, aMin.y + (aMax.y - aMin.y) * _pivot.y) + _anchored;
    Vector3 lp = LocalPosition();
    if (lp.x != pivotPoint.x || lp.y != pivotPoint.y) {
        _applying = true;
        SetLocalPosition(Vector3(pivotPoint.x, pivotPoint.y, lp.z));
        _applying = false;
    }
    engine::Rect now = ComputeRect();
    // Children depend on this rect but not on its position, so a plain move stops here. The new
    // rect must be stored before they run, because they read it through Rect().
    bool changed = now != _lastRect || !_synced;
    _lastRect = now;
    _rectParent = GetGameObject()->Parent();
    _synced = true;
    if (changed) ApplyChildren();
}

void RectTransform::ApplyChildren() {
    GameObject* go = GetGameObject();
    for (int i = 0; i < go->ChildCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(go->GetChild(i)->GetTransform())) rt->Apply();
}

void RectTransform::OnPoseChanged() {
    if (_applying || !GetGameObject()) return;
    // Somebody moved the local position: the anchored position follows.
    engine::Rect parent = ParentRect();
    Vector2 aMin = parent.Min() + Vector2::Scale(_anchorMin, parent.Size());
    Vector2 aMax = parent.Min() + Vector2::Scale(_anchorMax, parent.Size());
    Vector2 anchorPoint(aMin.x + (aMax.x - aMin.x) * _pivot.x, aMin.y + (aMax.y - aMin.y) * _pivot.y);
    Vector3 lp = LocalPosition();
    // The inverse of the pivot point formula in Apply, so a later Apply lands on the same
    // position.
    _anchored = Vector2(lp.x, lp.y) - anchorPoint;
    // A reparent that kept the world pose keeps the size too; the children follow.
    if (_synced && GetGameObject()->Parent() != _rectParent) {
        engine::Rect parentNow = ParentRect();
        // Solves the size delta for the old size: a 200x100 rect with anchors 0 to 1, moved into a
        // 500x400 parent, gets (-300, -300).
        _sizeDelta = _lastRect.Size() - Vector2::Scale(parentNow.Size(), _anchorMax - _anchorMin);
        _lastRect = ComputeRect();
        _rectParent = GetGameObject()->Parent();
        ApplyChildren();
    }
}

void RectTransform::Awake() {
    Apply();
}

void RectTransform::RefreshLayout() {
    Apply();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    _anchorMin = v;
    Apply();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    _anchorMax = v;
    Apply();
}
void RectTransform::SetPivot(const Vector2& v) {
    // Keep the rect where it is: the pivot point moves inside it.
    engine::Rect before = RectInParent();
    // The old rect has to be read before this line. Going from pivot 0.5 to 0 on a 100 wide rect
    // moves the local x by -50 while the edges stay.
    _pivot = v;
    engine::Rect parent = ParentRect();
    Vector2 aMin = parent.Min() + Vector2::Scale(_anchorMin, parent.Size());
    Vector2 aMax = parent.Min() + Vector2::Scale(_anchorMax, parent.Size());
    Vector2 anchorPoint(aMin.x + (aMax.x - aMin.x) * _pivot.x, aMin.y + (aMax.y - aMin.y) * _pivot.y);
    Vector2 pivotPoint(before.x + before.width * _pivot.x, before.y + before.height * _pivot.y);
    _anchored = pivotPoint - anchorPoint;
    Apply();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    _anchored = v;
    Apply();
}
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    _anchored = Vector2(v.x, v.y);
    Vector3 lp = LocalPosition();
    if (lp.z != v.z) {
        // Without the flag OnPoseChanged would recompute _anchored from the old x and y and lose
        // the value just set.
        _applying = true;
        SetLocalPosition(Vector3(lp.x, lp.y, v.z));
        _applying = false;
    }
    Apply();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    _sizeDelta = v;
    Apply();
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    // Keeps the upper right corner still. An offset of 10 at pivot 0.5 takes 10 off the size and
    // moves the pivot by 5, so the left edge moves 10 and the right edge 0.
    _anchored += Vector2::Scale(offset, Vector2::One() - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    // The mirror case: here the lower left corner stays, so the pivot moves by its own share of
    // the offset.
    _anchored += Vector2::Scale(offset, _pivot);
    Apply();
}

void RectTransform::SetFill() {
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    _sizeDelta = Vector2::Zero();
    _anchored = Vector2::Zero();
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    engine::Rect parent = ParentRect();
    if (axis == 0)
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    Apply();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    engine::Rect r = Rect();
    // The corners go round from (xMin, yMin) by way of (xMin, yMax).
    return {TransformPoint(Vector3(r.xMin(), r.yMin(), 0)), TransformPoint(Vector3(r.xMin(), r.yMax(), 0)),
            TransformPoint(Vector3(r.xMax(), r.yMax(), 0)), TransformPoint(Vector3(r.xMax(), r.yMin(), 0))};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        out[i] = c[size_t(i)];
}

void RectTransform::DriveRoot(const Vector2& size, const Vector3& worldPosition,
                              const Quaternion& worldRotation, const Vector3& localScale) {
    bool changed = false;
    if (_anchorMin != _anchorMax || _sizeDelta != size || _pivot != Vector2(0.5f, 0.5f)) {
        // Equal anchors take the parent's size out of the result, so the rect is exactly the given
        // size.
        _anchorMin = _anchorMax = Vector2(0.5f, 0.5f);
        _pivot = Vector2(0.5f, 0.5f);
        _sizeDelta = size;
        changed = true;
    }
    // Held over all three writes so that no half-updated pose is turned into an anchored position.
    _applying = true;
    if (LocalScale() != localScale) SetLocalScale(localScale);
    if (Position() != worldPosition) SetPosition(worldPosition);
    if (Rotation() != worldRotation) SetRotation(worldRotation);
    _applying = false;
    // Must come before Apply, which writes the position from _anchored and would otherwise move
    // the root back to its old place.
    OnPoseChanged();
    if (changed || !_synced) Apply();
}

} // namespace engine
