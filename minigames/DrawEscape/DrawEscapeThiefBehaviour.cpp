/*
 * Moves the thief by chained tweens: FollowPath takes a node off the shared queue and starts a
 * move, whose completion calls FollowPath again until the queue is empty and EndWalk takes over.
 * Traversing is the running flag, read before each node's leg; WillRespawn and the end object
 * decide how the walk closes. Trigger contacts cut in from the side: a pickup clears WillRespawn,
 * a radar sets IsCaught and cancels his tweens. His own positions are kept in his parent's space,
 * and the animator parameters depend on Outfit.
 */
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeMotion.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void DrawEscapeThiefBehaviour::Awake() {
    // Stored as a local position because the respawn writes it back with SetLocalPosition.
    StartingPos = GetTransform()->LocalPosition();
}

const char* DrawEscapeThiefBehaviour::WalkingParameter() const {
    // The first Outfit is the member; before :: the name can only mean the enum type.
    return Outfit == Outfit::Police ? BossWalkParameter : WalkParameter;
}

void DrawEscapeThiefBehaviour::SetWalking(bool walking) {
    if (auto* a = Animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool(WalkingParameter(), walking);
}

void DrawEscapeThiefBehaviour::SetTrigger(const char* trigger) {
    if (auto* a = Animator.Get(); a && a->IsActiveAndEnabled()) a->SetTrigger(trigger);
}

Vector3 DrawEscapeThiefBehaviour::ToParentSpace(const Vector3& world) const {
    engine::Transform* parent = GetTransform()->Parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

void DrawEscapeThiefBehaviour::FocusAndLookAtObj(const Vector3& targetPosition, float rotateTime) {
    engine::Transform* t = GetTransform();
    auto yaw = DrawEscapeMotion::YawTowards(t->LocalPosition(), targetPosition);
    // Standing on the spot already: no direction to face, keep the current one.
    if (!yaw) return;
    float current = t->LocalEulerAngles().y;
    // A turn still running from the previous leg would pull against the new one.
    Tween::Cancel(_turnTween.Id());
    _turnTween = Tween::RotateLocal(t, Vector3(0, DrawEscapeMotion::NearestEquivalentYaw(current, *yaw), 0),
                                    rotateTime);
}

// The caller sets Traversing before the first call: with the flag false, the path is emptied and
// the call goes straight to EndWalk. The queue is shared, so nodes taken or cleared here vanish
// for its other holders too.
void DrawEscapeThiefBehaviour::FollowPath(SharedPath path, Ref<DrawEscapeCollectableObject> endCollection) {
    if (!path) path = std::make_shared<PathQueue>();
    engine::Transform* t = GetTransform();
    if (!Traversing) {
        // Something stopped the walk: what is left of it goes too. Only the
        // walk's own tweens: a hint or an unlock waiting on him still comes.
        path->clear();
        StopWalkTweens();
    }
    // Nodes that went away since they were drawn are skipped.
    while (!path->empty() && !path->front().IsUsable())
        path->pop_front();
    if (path->empty()) {
        EndWalk(endCollection);
        return;
    }

    Traversing = true;
    SetWalking(true);
    engine::Transform* node = path->front().Get();
    path->pop_front();
    Vector3 here = t->LocalPosition();
    nextTargetPos = ToParentSpace(node->Position());
    nextTargetPos.y = here.y;
    // Drawing slows the game down; each leg puts it back to full speed.
    engine::Time::SetTimeScale(1.0f);
    FocusAndLookAtObj(nextTargetPos, TurnSeconds);
    // Timed from where he stands, so the first leg of a walk is as long as it looks.
    float distance = Vector3::Distance(here, nextTargetPos);
    // Only recorded here: the leg's duration comes from LegSeconds(distance). A distance of 3
    // stores 6 if it is past LongLegDistance, otherwise 3.
    _speed = distance > DrawEscapeMotion::LongLegDistance ? distance * 2.0f : distance;
    Ref<DrawEscapeThiefBehaviour> self(this);
    Vector3 target = nextTargetPos;
    _walkTween = Tween::MoveLocal(t, target, DrawEscapeMotion::LegSeconds(distance));
    // The captured path keeps the queue alive between legs, and target is held by value because
    // nextTargetPos can be overwritten before the move ends.
    _walkTween.SetOnComplete([self, path, endCollection, target] {
        auto* me = self.Get();
        if (!me) return;
        me->previousTargetPos = target;
        me->FollowPath(path, endCollection);
    });
}

void DrawEscapeThiefBehaviour::EndWalk(Ref<DrawEscapeCollectableObject> endCollection) {
    engine::Transform* t = GetTransform();
    Traversing = false;
    SetWalking(false);
    if (WillRespawn) {
        // Used up here, so the next walk does not respawn unless the flag is set again.
        WillRespawn = false;
        if (auto* puff = PuffParent.Get()) puff->SetActive(true);
        Ref<DrawEscapeThiefBehaviour> self(this);
        Tween::Scale(t, Vector3::Zero(), VanishSeconds).SetOnComplete([self] {
            auto* me = self.Get();
            if (!me) return;
            engine::Transform* mt = me->GetTransform();
            // Moved while his scale is zero, so the jump back to the start is not seen.
            mt->SetLocalPosition(me->StartingPos);
            Tween::Scale(mt, Vector3::One() * ReappearScale, ReappearSeconds).SetOnComplete([self] {
                if (auto* m = self.Get()) m->SetTrigger(ConfuseParameter);
            });
            // Raised as he starts to grow back, before the "Confuse" trigger that waits for the
            // end of that tween.
            me->OnRespawn.Raise();
        });
    }
    auto* end = endCollection.Get();
    if (!end || end->IsDestroying()) return;
    // While the door is being unlocked, a walk towards it ends at its last node, without the final
    // leg or its OnCollected.
    if (end->Collectable == Collectable::Door && Unlocking) return;

    Vector3 here = t->LocalPosition();
    nextTargetPos = ToParentSpace(end->GetTransform()->Position());
    nextTargetPos.y = here.y;
    FocusAndLookAtObj(nextTargetPos, TurnSeconds);
    Ref<DrawEscapeThiefBehaviour> self(this);
    _walkTween = Tween::MoveLocal(t, nextTargetPos, LastLegSeconds);
    // Traversing is already false on this leg, so clearing it cannot stop the move; only
    // cancelling the tween does.
    _walkTween.SetOnComplete([self, endCollection] {
        auto* me = self.Get();
        if (!me) return;
        me->previousTargetPos = me->GetTransform()->LocalPosition();
        // Looked up again because the object may have gone during the last leg.
        if (auto* e = endCollection.Get(); e && !e->IsDestroying()) e->OnCollected(me);
    });
}

void DrawEscapeThiefBehaviour::ChangeOutfit(DrawEscape_Scripts::Collectable outfitType) {
    // Must come before Outfit changes: WalkingParameter depends on it, and afterwards the bool
    // would be cleared under the new costume's name.
    SetWalking(false);
    SetTrigger(SpinParameter);
    Ref<DrawEscapeThiefBehaviour> self(this);
    // On his own object: a minigame torn down during the spin drops the switch.
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), OutfitSwitchSeconds, [self, outfitType] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* current = me->Animator.Get()) current->GetGameObject()->SetActive(false);
        if (outfitType == Collectable::PoliceOutfit) {
            me->Outfit = Outfit::Police;
            me->Animator = me->PoliceCostumeAnimator;
        } else if (outfitType == Collectable::ThiefOutfit) {
            me->Outfit = Outfit::Thief;
            me->Animator = me->ThiefAnimator;
        }
        // Handlers already read the new Outfit and Animator, but the new costume's object has not
        // been activated yet.
        me->OnOutfitChange.Raise();
        auto* animator = me->Animator.Get();
        if (!animator) return;
        // Activated before the trigger, since SetTrigger skips an animator that is not active.
        animator->GetGameObject()->SetActive(true);
        me->SetTrigger(SpinContParameter);
        auto* relay = animator->GetComponent<DrawEscape_Scripts::AnimatorEventTriggerController>();
        // Raised even when the costume has no relay, so handlers must accept null.
        me->OnSwitchOutfit.Raise(relay);
        // The drawers moved their handlers from the old relay; from now on the
        // one he wears is the one a new stage's drawer listens to.
        if (relay) me->AnimatorEventTriggerController = relay;
    });
}

void DrawEscapeThiefBehaviour::OnUnlockDoor() {
    if (auto* key = Key.Get()) {
        Ref<engine::GameObject> keyRef(key);
        // Shrinks the key, hides it, then scales it to 0.06 while hidden, so it has its hand size
        // when next shown.
        Tween::Scale(key->GetTransform(), Vector3::Zero(), KeyShrinkSeconds).SetOnComplete([keyRef] {
            auto* k = keyRef.Get();
            if (!k) return;
            k->SetActive(false);
            Tween::Scale(k->GetTransform(), Vector3::One() * HandKeyScale, KeyShrinkSeconds);
        });
    }
    // Raised at once, with or without a key, and does not wait for the shrinking.
    OnUnlock.Raise();
}

void DrawEscapeThiefBehaviour::ShowHint() {
    OnConfuse.Raise();
}

void DrawEscapeThiefBehaviour::StopWalkTweens() {
    Tween::Cancel(_walkTween.Id());
    Tween::Cancel(_turnTween.Id());
    // Emptied so that a later cancel does not use the id of a finished walk.
    _walkTween = {};
    _turnTween = {};
}

void DrawEscapeThiefBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->GetGameObject();
    if (auto* collectable = go->GetComponent<DrawEscapeCollectableObject>()) {
        if (collectable->IsCollected || IsCaught) return;
        WillRespawn = false;
        if (collectable->Collectable == Collectable::Key) {
            // Handlers of OnKeyCollect still see HasKey false; the collectable's OnCollected below
            // sees it true.
            OnKeyCollect.Raise();
            HasKey = true;
        }
        collectable->OnCollected(this);
        return;
    }
    auto* police = go->GetComponent<DrawEscapePoliceBehaviour>();
    if (!police || IsCaught) return;
    // Set first, so a second radar or a collectable touched from now on is ignored.
    IsCaught = true;
    SetTrigger(CaughtParameter);
    // Comes before the turn: the cancel inside StopPatrol covers the police's whole object and
    // would end a turn already started.
    police->StopPatrol();
    if (auto* spot = DrawerStartPoint.Get())
        police->FocusAndLookAtObj(spot->GetTransform()->Position(), PoliceTurnSeconds);
    if (auto* a = police->Animator.Get(); a && a->IsActiveAndEnabled()) a->SetTrigger(BustedTrigger);
    OnFail.Raise();
    // Reaches further than StopWalkTweens: an outfit switch still pending on his object is dropped
    // as well. Coming after OnFail, it also ends tweens that handlers started on him.
    Tween::Cancel(Ref<engine::Object>(GetGameObject()));
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
