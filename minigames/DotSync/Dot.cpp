/*
 * Moves a dot between slots and keeps both sides of the link in step: the dot's _dotSlot and the
 * slot's _dot. A swipe claims the next slot at once, while the tween only brings the picture after
 * it. The slot in turn calls the parameterless Move to re-aim its dot, so the two classes call
 * into each other and the order of steps in Move matters. Initialize has to run first, on a slot
 * that already has its move-to point.
 */
#include "minigames/DotSync/Dot.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncAssets.h"

namespace DotSync {

using engine::Ref;
using engine::Vector3;

void Dot::Initialize(DotColor dotColor, DotSyncAssets* dotSyncAssets, DotSlot* dotSlot) {
    _trail = GetComponentInChildren<engine::TrailRenderer>(true);
    _dotSlot = dotSlot;
    _dotSyncAssets = dotSyncAssets;
    _dotColor = dotColor;
    if (dotSlot) {
        if (auto* point = dotSlot->GetMoveToTransform()) GetTransform()->SetPosition(point->Position());
    }
    _meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    auto* renderer = _meshRenderer.Get();
    if (renderer && dotSyncAssets) {
        if (dotColor == DotColor::Red && dotSyncAssets->RedMaterial)
            renderer->SetSharedMaterial(dotSyncAssets->RedMaterial);
        else if (dotColor == DotColor::Green && dotSyncAssets->GreenMaterial)
            renderer->SetSharedMaterial(dotSyncAssets->GreenMaterial);
    }
    // Read after the material is set, so the trail takes the dot's new colour; without a material
    // it is white.
    if (auto* trail = _trail.Get(); trail && renderer) {
        engine::Color color =
            renderer->SharedMaterial() ? renderer->SharedMaterial()->Color() : engine::Color::White();
        trail->StartColor = color;
        trail->EndColor = color;
    }
}

DotSlot* Dot::GetDotSlot() const {
    return _dotSlot.Get();
}

void Dot::LandHeldMove() {
    // A loop, because one landing can start another tween: a direction move ending on a star
    // raises MoveFinished, the slot re-aims the dot, and the next pass lands that tween too.
    while (_moveTween.HasActiveTween())
        _moveTween.Cancel(true);
}

void Dot::HoldMove(engine::TweenHandle handle) {
    _moveTween.Cancel(false);
    _moveTween = Utilities::LTweenExtension::GetWrapped(handle, GetGameObject());
}

void Dot::Move(Direction direction) {
    // Comes before the checks, so a swipe that cannot move the dot is felt as well.
    Managers::VibrationManager::TriggerVibration(HapticPattern::LightImpact, HapticSeconds, 1.0f, false);
    DotSlot* slot = _dotSlot.Get();
    if (!slot) return;
    DotSlot* next = nullptr;
    // The first entry for the direction decides; a later duplicate is not tried, even if this one
    // leads nowhere.
    for (const Neighbour& n : slot->Neighbours) {
        if (n.Direction != direction) continue;
        next = n.DotSlot.Get();
        break;
    }
    if (!next || next->GetDot()) return;

    // Must come before the dot enters the next slot: otherwise the old move's MoveFinished would
    // reach the handler the next slot attaches.
    LandHeldMove();
    // A landing completion may have moved things; the dot still leaves the slot it is on.
    if (DotSlot* old = _dotSlot.Get(); old && old->_dot.Get() == this) old->_dot = nullptr;
    // Set before SomethingMovedIn, which calls back into Move() and aims at whatever _dotSlot
    // holds.
    _dotSlot = next;
    next->SomethingMovedIn(this);

    auto* point = next->GetMoveToTransform();
    Vector3 target = point ? point->Position() : next->GetTransform()->Position();
    Ref<Dot> self(this);
    auto handle = engine::Tween::Move(Ref<engine::Transform>(GetTransform()), target, MoveSeconds)
                      .SetOnComplete([self, target] {
                          Dot* me = self.Get();
                          if (!me) return;
                          // Exactly on target before the slots' handlers run.
                          me->GetTransform()->SetPosition(target);
                          me->MoveFinished.Raise();
                      });
    // Replaces the silent re-aim that SomethingMovedIn has just started with the tween that raises
    // MoveFinished.
    HoldMove(handle);
}

void Dot::Move() {
    LandHeldMove();
    DotSlot* slot = _dotSlot.Get();
    auto* point = slot ? slot->GetMoveToTransform() : nullptr;
    if (!point) return;
    Vector3 target = point->Position();
    Ref<Dot> self(this);
    auto handle = engine::Tween::Move(Ref<engine::Transform>(GetTransform()), target, MoveSeconds)
                      .SetOnComplete([self, target] {
                          if (Dot* me = self.Get()) me->GetTransform()->SetPosition(target);
                      });
    HoldMove(handle);
}

} // namespace DotSync
