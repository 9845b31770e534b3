// Tweens on the UI, sprite and material targets, built on the get/set primitives.
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The component itself is the host: a tween dies with it, and a cancel of
// its object reaches it too.
template <class T> T* Target(const Ref<T>& ref, const char* what) {
    // The caller gets a raw pointer, or null after the warning, which it turns into an empty
    // handle; `what` only names the calling function in the log.
    T* t = ref.Get();
    if (!t) Log::Warning("Tween::{0}: the target is missing or gone; no tween", what);
    return t;
}

} // namespace

TweenHandle Tween::MoveAnchored(Ref<RectTransform> rect, const Vector2& to, float duration) {
    RectTransform* rt = Target(rect, "MoveAnchored");
    if (!rt) return {};
    // Both closures hold the raw pointer, which is sound because the rect is also the host: get
    // and set stop running once it is destroyed.
    return To(
        Ref<Object>(rt), [rt] { return rt->AnchoredPosition(); },
        [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, to, duration);
}

TweenHandle Tween::Color(Ref<ui::Graphic> graphic, const engine::Color& to, float duration) {
    ui::Graphic* g = Target(graphic, "Color");
    if (!g) return {};
    // Goes to the getter/setter overload. Within Tween the name Color means these functions, so
    // the type has to be written engine::Color.
    return Color(
        Ref<Object>(g), [g] { return g->Color; }, [g](const engine::Color& c) { g->Color = c; }, to,
        duration);
}

TweenHandle Tween::Alpha(Ref<ui::Graphic> graphic, float toAlpha, float duration) {
    ui::Graphic* g = Target(graphic, "Alpha");
    if (!g) return {};
    // The setter stores a whole colour, but the primitive rebuilds it from the current one with
    // only the alpha replaced.
    return Alpha(
        Ref<Object>(g), [g] { return g->Color; }, [g](const engine::Color& c) { g->Color = c; }, toAlpha,
        duration);
}

TweenHandle Tween::Color(Ref<SpriteRenderer> sprite, const engine::Color& to, float duration) {
    SpriteRenderer* s = Target(sprite, "Color");
    if (!s) return {};
    return Color(
        Ref<Object>(s), [s] { return s->Color; }, [s](const engine::Color& c) { s->Color = c; }, to,
        duration);
}

TweenHandle Tween::Alpha(Ref<SpriteRenderer> sprite, float toAlpha, float duration) {
    SpriteRenderer* s = Target(sprite, "Alpha");
    if (!s) return {};
    return Alpha(
        Ref<Object>(s), [s] { return s->Color; }, [s](const engine::Color& c) { s->Color = c; }, toAlpha,
        duration);
}

TweenHandle Tween::Color(Ref<Object> host, std::shared_ptr<engine::Material> material,
                         const engine::Color& to, float duration) {
    // Only the material is checked here. The host is judged later by OnHost, where null means the
    // persistent host and a destroyed one gives an empty handle without a warning.
    if (!material) {
        Log::Warning("Tween::Color: no material; no tween");
        return {};
    }
    // Each closure copies the shared_ptr, so the material stays valid even if its other owners let
    // go of it while the tween runs.
    return Color(
        std::move(host), [material] { return material->GetColor("_Color"); },
        [material](const engine::Color& c) { material->SetColor("_Color", c); }, to, duration);
}

TweenHandle Tween::Alpha(Ref<Object> host, std::shared_ptr<engine::Material> material, float toAlpha,
                         float duration) {
    if (!material) {
        Log::Warning("Tween::Alpha: no material; no tween");
        return {};
    }
    return Alpha(
        std::move(host), [material] { return material->GetColor("_Color"); },
        [material](const engine::Color& c) { material->SetColor("_Color", c); }, toAlpha, duration);
}

} // namespace engine
