/*
 * Turns drags on a limb's handle into bounded movement of its target, and shows through scale and
 * colour whether the limb is locked, free, endangered or back in safety. Initialize has to come
 * first, since it collects the renderers and the animator that the later calls use, and it leaves
 * the limb hidden. SetActivation then opens or closes the limb to drags through Enabled. The
 * checkers' OnSafe event comes back through OnLaserCheckSafe to ChangeMaterial, which raises
 * OnSafeReached.
 */
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

Vector3 DodgeThiefBodyPartBehaviour::DraggedPosition(const Vector3& p, const engine::Vector2& delta,
                                                     bool horizontal, float minX, float maxX, float minY,
                                                     float maxY, float dt) {
    Vector3 raw = horizontal ? Vector3(p.x + UnitsPerPixel * delta.x, p.y + UnitsPerPixel * delta.y, p.z)
                             : Vector3(p.x + UnitsPerPixel * delta.x, p.y, p.z + UnitsPerPixel * delta.y);
    Vector3 bounded = raw;
    bounded.x = Mathf::Clamp(raw.x, minX, maxX);
    if (horizontal)
        bounded.y = Mathf::Clamp(raw.y, minY, maxY);
    else
        bounded.z = Mathf::Clamp(raw.z, minY, maxY);
    // The bound is soft: at 0.016 s the factor is 0.8, so a raw x of 1.5 with maxX 1 lands at 1.1.
    // From 0.02 s on the factor is held at 1 and the target stops exactly at the bound; at a frame
    // time of 0 nothing is pulled back.
    return raw + (bounded - raw) * Mathf::Clamp01(dt * PullBackRate);
}

void DodgeThiefBodyPartBehaviour::Initialize() {
    _meshRenderers.clear();
    _animator = nullptr;
    if (auto* handle = ConrolPoint.Get()) {
        _animator = handle->GetComponent<engine::Animator>();
        if (auto* a = _animator.Get()) a->SetEnabled(false);
        for (auto* r : handle->GetComponentsInChildren<engine::MeshRenderer>(true))
            _meshRenderers.push_back(r);
    }
    IsSafe = true;
    // Runs after the renderers are collected, because hiding also repaints them.
    SetActivation(false);
}

void DodgeThiefBodyPartBehaviour::HandleRegisters(bool isRegistering) {
    for (auto& ref : _laserCheckers) {
        auto* checker = ref.Get();
        if (!checker) continue;
        // Detaching first, even when registering, keeps a repeated registration from leaving two
        // handlers on one checker.
        checker->OnSafe.Detach(this, &DodgeThiefBodyPartBehaviour::OnLaserCheckSafe);
        if (isRegistering) checker->OnSafe.Attach(this, &DodgeThiefBodyPartBehaviour::OnLaserCheckSafe);
    }
}

// Writes the marks directly: no event is raised and neither IsSafe nor the colour changes.
void DodgeThiefBodyPartBehaviour::ResetSafety(bool isTrue) {
    for (auto& ref : _laserCheckers)
        if (auto* checker = ref.Get()) checker->IsSafeArea = isTrue;
}

void DodgeThiefBodyPartBehaviour::Paint(const engine::Color& color) {
    for (auto& ref : _meshRenderers)
        if (auto* r = ref.Get())
            if (auto m = r->Material()) m->SetColor(color);
}

void DodgeThiefBodyPartBehaviour::ScaleHandle(float to, float seconds, bool enableAtEnd) {
    auto* handle = ConrolPoint.Get();
    if (!handle) {
        // With no handle there is no tween whose end could unlock the limb, so it is unlocked at
        // once.
        if (enableAtEnd) Enabled = true;
        return;
    }
    Ref<engine::Transform> t(handle->GetTransform());
    // A hide drops a grow still running, so it cannot unlock the hidden limb;
    // a grow finishes the one before (its unlock included).
    engine::Tween::Cancel(Ref<engine::Object>(t.Get()), to > 0.0f);
    auto tween = engine::Tween::Scale(t, Vector3::One() * to, seconds);
    if (enableAtEnd) {
        Ref<DodgeThiefBodyPartBehaviour> self(this);
        tween.SetOnComplete([self] {
            if (auto* me = self.Get()) me->Enabled = true;
        });
    }
}

void DodgeThiefBodyPartBehaviour::SetActivation(bool isActive) {
    if (auto* a = _animator.Get()) a->SetEnabled(false);
    if (isActive) {
        ScaleHandle(1.0f, GrowSeconds, true);
        return;
    }
    // Locked before the shrink starts, so drags are refused while the handle is still visible.
    Enabled = false;
    ScaleHandle(0.0f, ShrinkSeconds, false);
    Paint(_correctColor);
    IsSafe = true;
}

void DodgeThiefBodyPartBehaviour::OnDrag(const engine::PointerEventData& eventData) {
    if (!Enabled) return;
    auto* target = _target.Get();
    if (!target) return;
    _targetPos = DraggedPosition(target->LocalPosition(), eventData.Delta, IsHorizontal, _minX, _maxX, _minY,
                                 _maxY, engine::Time::DeltaTime());
    target->SetLocalPosition(_targetPos);
}

void DodgeThiefBodyPartBehaviour::OnLaserCheckSafe() {
    // ChangeMaterial runs once for each marked checker, so OnSafeReached can be raised more than
    // once here: with two of three checkers marked, twice.
    for (auto& ref : _laserCheckers)
        if (auto* checker = ref.Get(); checker && checker->IsSafeArea) ChangeMaterial(true);
}

void DodgeThiefBodyPartBehaviour::ChangeMaterial(bool isGreen) {
    IsSafe = isGreen;
    if (!isGreen) {
        Paint(_warningColor);
        if (auto* a = _animator.Get()) {
            // The only place that turns the animator on; hiding, growing and reaching safety all
            // turn it off.
            a->SetEnabled(true);
            a->SetBool(WillFailParameter, true);
        }
        return;
    }
    if (auto* a = _animator.Get()) a->SetEnabled(false);
    ScaleHandle(1.0f, GrowSeconds, false);
    Paint(_correctColor);
    OnSafeReached.Raise();
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
