/*
 * Carries out what happens when the thief reaches an object. Doors are handled first and return
 * early, either unlocking or confusing him; other kinds are consumed, by a tween or by their own
 * animator. Follow-up steps run later through delayed calls and tween completions, which hold
 * references and check them again because either object may be gone by then.
 */
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;
using engine::Tween;

void DrawEscapeCollectableObject::SetColliderEnabled(bool enabled) {
    if (auto* c = Collider.Get()) c->SetEnabled(enabled);
}

// Tells whether the thief already wears what this object offers. Kinds that are not outfits give
// false, so the caller tests for an outfit separately.
bool DrawEscapeCollectableObject::IsOutfitsEqual(DrawEscape_Scripts::Collectable collectable,
                                                 const DrawEscapeThiefBehaviour& thief) const {
    if (collectable == Collectable::ThiefOutfit) return thief.Outfit == Outfit::Thief;
    if (collectable == Collectable::PoliceOutfit) return thief.Outfit == Outfit::Police;
    return false;
}

void DrawEscapeCollectableObject::OnCollected(DrawEscapeThiefBehaviour* thief) {
    if (!thief) return;
    if (!Collider) Collider = GetComponent<engine::Collider>();
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);

    Ref<DrawEscapeThiefBehaviour> thiefRef(thief);
    if (Collectable == Collectable::Door) {
        if (thief->IsCaught) return;
        if (thief->HasKey) {
            engine::Time::SetTimeScale(1.0f);
            // Switched off at once, so that touching the door again during the 0.6 s delay does
            // not start a second unlock.
            SetColliderEnabled(false);
            thief->SetTrigger(UnlockTrigger);
            thief->Unlocking = true;
            // On the thief's object, so a minigame torn down meanwhile hears nothing.
            Tween::DelayedCall(Ref<engine::Object>(thief->GetGameObject()), UnlockDelaySeconds, [thiefRef] {
                if (auto* t = thiefRef.Get()) t->OnUnlockDoor();
            });
        } else {
            thief->Traversing = false;
            thief->SetTrigger(ConfuseTrigger);
            Tween::DelayedCall(Ref<engine::Object>(thief->GetGameObject()), HintDelaySeconds, [thiefRef] {
                if (auto* t = thiefRef.Get()) t->ShowHint();
            });
        }
        return;
    }

    // Disabled before any animation starts, so the object cannot be touched again while it flies
    // or plays its clip.
    SetColliderEnabled(false);
    IsCollected = true;
    if (!IsHavingAnimator) {
        engine::Transform* self = GetTransform();
        // The target is the thief's position read at this moment; the flight does not follow him
        // if he walks on.
        Tween::Move(self, thief->GetTransform()->Position(), FlySeconds);
        Ref<DrawEscapeCollectableObject> selfRef(this);
        Tween::Scale(self, engine::Vector3::Zero(), FlySeconds)
            .SetEase(engine::Ease::OutCirc)
            .SetOnComplete([selfRef, thiefRef] {
                auto* me = selfRef.Get();
                if (!me) return;
                me->GetGameObject()->SetActive(false);
                // Only a key has an after-effect here: the thief's own key object appears once the
                // flying one is hidden.
                if (me->Collectable != Collectable::Key) return;
                if (auto* t = thiefRef.Get(); t && t->Key) t->Key->SetActive(true);
            });
        return;
    }
    // IsHavingAnimator chose this branch, not the reference, so an outfit is still put on when
    // Animator is unset.
    if (auto* animator = Animator.Get()) animator->SetTrigger(CollectTrigger);
    bool isOutfit = Collectable == Collectable::ThiefOutfit || Collectable == Collectable::PoliceOutfit;
    if (isOutfit && !IsOutfitsEqual(Collectable, *thief)) thief->ChangeOutfit(Collectable);
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
