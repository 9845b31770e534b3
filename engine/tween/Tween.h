#pragma once
// The tween scheduler. Every call makes one tween and returns its handle; the
// tweens run in the Tweens phase of the frame (after Update, before the
// routines), in creation order.
//
// Timing. A tween first advances in the first Tweens phase after it was made,
// by that frame's whole delta (scaled, or unscaled with SetIgnoreTimeScale).
// The delay is part of the tween's clock: the advance that ends it carries
// what is left of the delta into the tween. The from-value is read when the
// tween starts, after its delay. A leg ends in the first advance whose elapsed
// time reaches the duration; the overshoot is dropped, so a leg ends in at most
// one advance and a duration of 0 ends at the first one. At a leg's end the
// tween applies its end value exactly, calls the update callback, then (at the
// last leg, or every leg with SetOnCompleteOnRepeat) the completions in the
// order added.
//
// Rotations by Euler angles interpolate each component as a number from the
// read-back ([0, 360)) to the target as given, unwrapped: 0 -> -1110 makes three
// turns and a bit, and 359 -> 1 goes the long way round.
//
// Hosts. A tween belongs to a host: the target transform's GameObject, or the
// host given. It keeps running while the host is inactive or disabled, and dies
// silently (no update, no completion) at the host's Destroy call, or that of an
// ancestor. A host already being destroyed gets no tween (the empty handle).
// Callbacks may start, cancel or change any tween, their own included; tweens
// made during the Tweens phase wait for the next one. An exception escaping a
// callback is logged and the frame goes on; one escaping a getter or setter of
// the target also ends that tween, whose target is gone.
//
// Queries and cancels by host: a GameObject (or its Transform) stands for the
// object and all its components; another component stands for itself only.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Material;
class RectTransform;
class SpriteRenderer;
namespace ui {
class Graphic;
}

class Tween {
public:
    Tween() = delete;

    // Registers the Tweens-phase hook and the destroy hook; idempotent. The
    // first tween made calls it too.
    static void Install();
    // Drops every tween without a callback (test isolation). Ids are not reused.
    static void Reset();
    // The Tweens phase itself (what Install hooks up); a nested call is refused.
    static void RunPhase();

    // Position, world or local; the X/Y/Z forms change one component and leave
    // the others to whatever else moves them.
    static TweenHandle Move(Ref<Transform> transform, const Vector3& to, float duration);
    static TweenHandle MoveX(Ref<Transform> transform, float to, float duration);
    static TweenHandle MoveY(Ref<Transform> transform, float to, float duration);
    static TweenHandle MoveZ(Ref<Transform> transform, float to, float duration);
    static TweenHandle MoveLocal(Ref<Transform> transform, const Vector3& to, float duration);
    static TweenHandle MoveLocalX(Ref<Transform> transform, float to, float duration);
    static TweenHandle MoveLocalY(Ref<Transform> transform, float to, float duration);
    static TweenHandle MoveLocalZ(Ref<Transform> transform, float to, float duration);

    // Euler angles in degrees, numerically from the read-back (see above).
    // Rotate and RotateX/Y/Z set the world orientation, RotateLocal the local one.
    // The X/Y/Z forms keep the other two angles as read at the start.
    static TweenHandle Rotate(Ref<Transform> transform, const Vector3& toEuler, float duration);
    static TweenHandle RotateLocal(Ref<Transform> transform, const Vector3& toEuler, float duration);
    static TweenHandle RotateX(Ref<Transform> transform, float toDegrees, float duration);
    static TweenHandle RotateY(Ref<Transform> transform, float toDegrees, float duration);
    static TweenHandle RotateZ(Ref<Transform> transform, float toDegrees, float duration);
    // Turns by `degrees` (any amount, many turns too) about the object's own
    // position: about a world axis, or one in the object's own frame.
    static TweenHandle RotateAround(Ref<Transform> transform, const Vector3& axis, float degrees,
                                    float duration);
    static TweenHandle RotateAroundLocal(Ref<Transform> transform, const Vector3& axis, float degrees,
                                         float duration);

    // Local scale.
    static TweenHandle Scale(Ref<Transform> transform, const Vector3& to, float duration);
    static TweenHandle ScaleX(Ref<Transform> transform, float to, float duration);
    static TweenHandle ScaleY(Ref<Transform> transform, float to, float duration);
    static TweenHandle ScaleZ(Ref<Transform> transform, float to, float duration);

    // A colour reached through get and set: the primitive the graphic, sprite
    // and material forms are built on. Alpha keeps the RGB that get returns at
    // each step. get and set run only while the host lives, so they may
    // capture the host's own pointers.
    static TweenHandle Color(Ref<Object> host, std::function<engine::Color()> get,
                             std::function<void(const engine::Color&)> set, const engine::Color& to,
                             float duration);
    static TweenHandle Alpha(Ref<Object> host, std::function<engine::Color()> get,
                             std::function<void(const engine::Color&)> set, float toAlpha, float duration);

    // The anchored position of a RectTransform (its layout keeps the anchors).
    static TweenHandle MoveAnchored(Ref<RectTransform> rect, const Vector2& to, float duration);

    // Color and Alpha of a UI graphic (Image, RawImage, Text) or a sprite
    // renderer, hosted by that component.
    static TweenHandle Color(Ref<ui::Graphic> graphic, const engine::Color& to, float duration);
    static TweenHandle Alpha(Ref<ui::Graphic> graphic, float toAlpha, float duration);
    static TweenHandle Color(Ref<SpriteRenderer> sprite, const engine::Color& to, float duration);
    static TweenHandle Alpha(Ref<SpriteRenderer> sprite, float toAlpha, float duration);
    // A material's "_Color", for as long as the host lives (the tween keeps
    // the material alive). Pass renderer->Material() to tint one renderer only.
    static TweenHandle Color(Ref<Object> host, std::shared_ptr<engine::Material> material,
                             const engine::Color& to, float duration);
    static TweenHandle Alpha(Ref<Object> host, std::shared_ptr<engine::Material> material, float toAlpha,
                             float duration);

    // Any property through get (read at the start) and set: the primitive for
    // targets this module does not know (anchored positions, materials).
    static TweenHandle To(Ref<Object> host, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration);
    static TweenHandle To(Ref<Object> host, std::function<Vector2()> get,
                          std::function<void(const Vector2&)> set, const Vector2& to, float duration);
    static TweenHandle To(Ref<Object> host, std::function<Vector3()> get,
                          std::function<void(const Vector3&)> set, const Vector3& to, float duration);
    static TweenHandle To(Ref<Object> host, std::function<engine::Color()> get,
                          std::function<void(const engine::Color&)> set, const engine::Color& to,
                          float duration);

    // A value from `from` to `to` handed to onUpdate each advance. A null host
    // means the persistent host (see DelayedCall).
    static TweenHandle Value(Ref<Object> host, float from, float to, float duration,
                             std::function<void(float)> onUpdate);
    static TweenHandle Value(Ref<Object> host, const Vector2& from, const Vector2& to, float duration,
                             std::function<void(const Vector2&)> onUpdate);
    static TweenHandle Value(Ref<Object> host, const Vector3& from, const Vector3& to, float duration,
                             std::function<void(const Vector3&)> onUpdate);
    static TweenHandle Value(Ref<Object> host, const engine::Color& from, const engine::Color& to,
                             float duration, std::function<void(const engine::Color&)> onUpdate);

    // fn after `seconds`, as a tween of that duration whose first completion is
    // fn (AddOnComplete appends after it, SetOnComplete replaces it).
    static TweenHandle DelayedCall(Ref<Object> host, float seconds, std::function<void()> fn);
    // On the persistent host: survives scene loads and dies with nothing, so fn
    // must capture Refs, never raw pointers to scene objects.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn);

    // Cancel with completion runs the completions once, now, without applying the
    // end value; a finished, cancelled or unknown id does nothing. Cancels of
    // several tweens go in creation order.
    static void Cancel(uint64_t id, bool callOnComplete = false);
    static void Cancel(Ref<Object> host, bool callOnComplete = false);
    // Only if that tween belongs to the host.
    static void Cancel(Ref<Object> host, uint64_t id, bool callOnComplete = false);
    // Every host in the subtree: the objects and their components.
    static void CancelUnder(Ref<GameObject> root, bool callOnComplete = false);
    static void CancelAll(bool callOnComplete = false);

    static void Pause(uint64_t id);
    static void Resume(uint64_t id);
    // Paused tweens and tweens waiting out their delay count.
    static bool IsTweening(uint64_t id);
    static bool IsTweening(Ref<Object> host);
    // Every scheduled tween.
    static size_t Count();
};

} // namespace engine
