#pragma once
// Something a drawing can end at or pick up: a key, a checkpoint, an
// outfit, a stealable or the stage's door. It carries a trigger collider;
// the thief calls OnCollected when he touches it (or reaches it at the end
// of a walk) and the object reacts by its kind:
//   Door with a key   time back to 1, collider off, "Unlock" on the thief,
//                     and 0.6 s later his OnUnlockDoor;
//   Door without one  "Confuse" on the thief and 0.2 s later his ShowHint;
//                     the door stays collectable;
//   anything else     collider off and collected; without its own animator
//                     it flies into the thief and shrinks away (a key then
//                     shows in his hand), with one it plays "Collect" and an
//                     outfit he does not wear yet is put on.
// A caught thief opens no door and gets no hint. The delayed calls belong
// to the thief's object, so they end with the minigame.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DrawEscape/DrawEscapeEnums.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeThiefBehaviour;

class DrawEscapeCollectableObject : public engine::Component {
public:
    static constexpr float UnlockDelaySeconds = 0.6f;
    static constexpr float HintDelaySeconds = 0.2f;
    static constexpr float FlySeconds = 0.2f;
    static constexpr const char* CollectTrigger = "Collect";
    static constexpr const char* UnlockTrigger = "Unlock";
    static constexpr const char* ConfuseTrigger = "Confuse";

    void OnCollected(DrawEscapeThiefBehaviour* thiefBehaviour);

    // ---- Template data ----
    DrawEscape_Scripts::Collectable Collectable = DrawEscape_Scripts::Collectable::Key;
    bool IsHavingAnimator = false;
    engine::Ref<engine::Animator> Animator;
    // Looked up on the object when not set.
    engine::Ref<engine::Collider> Collider;

    // ---- Run state ----
    // Taken, or a drawing ended at it.
    bool IsCollected = false;

private:
    bool IsOutfitsEqual(DrawEscape_Scripts::Collectable collectable,
                        const DrawEscapeThiefBehaviour& thief) const;
    void SetColliderEnabled(bool enabled);
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
