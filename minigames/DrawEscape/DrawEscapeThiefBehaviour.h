#pragma once
// The level's thief. He walks a drawn path node by node, picks up what his
// trigger touches, is caught by a police radar, changes outfits and holds
// the key.
//
// A walk (FollowPath) takes one node a leg: he turns to it in 0.25 s and
// moves there in LegSeconds(distance from where he stands). An empty path
// ends the walk: with WillRespawn he vanishes in a puff and reappears at
// StartingPos (OnRespawn, then "Confuse"); with an end object he walks the
// last 0.25 s to it and the object's OnCollected decides what follows. A
// walk stops (path dropped, tweens cancelled) as soon as Traversing is
// cleared from outside.
//
// Contacts, in this order: a collectable not collected yet (a key raises
// OnKeyCollect and sets HasKey; a walk that picks something up never
// respawns), then a police radar: caught for good ("Caught" on him, the
// police stops, turns to DrawerStartPoint and plays "Busted"; OnFail; his
// walk stops where he stands).
//
// Rotations are yaw only: he turns about the up axis, the short way round.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "minigames/DrawEscape/DrawEscapeEnums.h"

#include <deque>
#include <memory>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class AnimatorEventTriggerController;
class DrawEscapeCollectableObject;

class DrawEscapeThiefBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    // The drawer's queue of node transforms, shared with the walk that consumes it.
    using PathQueue = std::deque<engine::Ref<engine::Transform>>;
    using SharedPath = std::shared_ptr<PathQueue>;

    static constexpr float TurnSeconds = 0.25f;
    static constexpr float LastLegSeconds = 0.25f;
    static constexpr float VanishSeconds = 0.15f;
    static constexpr float ReappearSeconds = 0.05f;
    static constexpr float ReappearScale = 1.1f;
    static constexpr float OutfitSwitchSeconds = 0.7f;
    static constexpr float PoliceTurnSeconds = 0.2f;
    static constexpr float KeyShrinkSeconds = 0.1f;
    static constexpr float HandKeyScale = 0.06f;

    static constexpr const char* WalkParameter = "Walk";
    static constexpr const char* SpinParameter = "Spin";
    static constexpr const char* SpinContParameter = "SpinCont";
    static constexpr const char* BossWalkParameter = "BossWalk";
    static constexpr const char* CaughtParameter = "Caught";
    static constexpr const char* ConfuseParameter = "Confuse";
    static constexpr const char* BustedTrigger = "Busted";

    // ---- Callbacks ----
    engine::Event<> OnUnlock;
    engine::Event<> OnOutfitChange;
    engine::Event<> OnFail;
    engine::Event<> OnConfuse;
    engine::Event<> OnRespawn;
    engine::Event<> OnKeyCollect;
    // The relay of the costume just put on.
    engine::Event<DrawEscape_Scripts::AnimatorEventTriggerController*> OnSwitchOutfit;

    // ---- Template data ----
    // The relay of the costume he wears (the default one at start).
    engine::Ref<DrawEscape_Scripts::AnimatorEventTriggerController> AnimatorEventTriggerController;
    // The key in his hand, hidden at start.
    engine::Ref<engine::GameObject> Key;
    // Where police look when they catch him.
    engine::Ref<engine::GameObject> DrawerStartPoint;
    // Smoke shown when he vanishes.
    engine::Ref<engine::GameObject> PuffParent;
    // The animator of the costume he wears, and of the two others.
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Animator> ThiefAnimator;
    engine::Ref<engine::Animator> PoliceCostumeAnimator;
    DrawEscape_Scripts::Outfit Outfit = DrawEscape_Scripts::Outfit::Prisoner;

    // ---- Run state ----
    bool Traversing = false;
    bool Unlocking = false;
    bool IsCaught = false;
    bool HasKey = false;
    bool WillRespawn = false;
    engine::Vector3 StartingPos;
    engine::Vector3 nextTargetPos;
    engine::Vector3 previousTargetPos;
    // The last leg's length in speed units (doubled past the long-leg distance).
    float _speed = 1.0f;

    // ---- Operations ----
    // One leg per call; the path is consumed from its front.
    void FollowPath(SharedPath path, engine::Ref<DrawEscapeCollectableObject> endCollection);
    // Turns (yaw only) towards a point given in his parent's space.
    void FocusAndLookAtObj(const engine::Vector3& targetPosition, float rotateTime);
    // ThiefOutfit or PoliceOutfit: spins out of the current costume and, 0.7 s later, into the other.
    void ChangeOutfit(DrawEscape_Scripts::Collectable outfitType);
    void OnUnlockDoor();
    void ShowHint();

    // The walking bool of the costume he wears: "BossWalk" in the police outfit, else "Walk".
    const char* WalkingParameter() const;
    void SetWalking(bool walking);
    // The animator trigger on the costume he wears (nothing when it is not running).
    void SetTrigger(const char* trigger);
    // A point of the world in his parent's space (where his own position lives).
    engine::Vector3 ToParentSpace(const engine::Vector3& world) const;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void EndWalk(engine::Ref<DrawEscapeCollectableObject> endCollection);
    void StopWalkTweens();

    engine::TweenHandle _walkTween;
    engine::TweenHandle _turnTween;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
