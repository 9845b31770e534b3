/*
 * Drives a thief through a level as a small state machine fed by a tap, trigger colliders and
 * animation events. The tap sets the speed and the Running event permits movement; Update needs
 * both. An obstacle starts the jump, ActivateIKFromAnim hands over the limbs, and the landing
 * trigger takes them back. IsCaught, IsRunning, IsJumped and _controlling decide which of these
 * steps still count. Initialize must come before RegisterInputManager, which subscribes to the
 * listener stored there.
 */
#include "minigames/DodgeThief/ThiefBodyController.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLandTrigger.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

using engine::Ref;
using engine::Time;
using engine::Vector3;

namespace {
void Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
} // namespace

void ThiefBodyController::Initialize(DodgeThiefTapInputListener* tapInputListener,
                                     DodgeThief_Scripts::LevelType levelType) {
    _inputListener = tapInputListener;
    LevelType = levelType;
    _moveSpeed = 0.0f;
    IsCaught = false;
    Animator = GetComponent<engine::Animator>();
    for (auto& ref : _bodyPartBehaviours) {
        auto* limb = ref.Get();
        if (!limb) continue;
        limb->Initialize();
        limb->HandleRegisters(true);
        // Detaching first keeps a repeated Initialize from leaving two subscriptions on a limb.
        limb->OnSafeReached.Detach(this, &ThiefBodyController::OnCorrectCheck);
        limb->OnSafeReached.Attach(this, &ThiefBodyController::OnCorrectCheck);
    }
}

void ThiefBodyController::RegisterInputManager() {
    if (auto* listener = _inputListener.Get()) {
        listener->OnTouch.Detach(this, &ThiefBodyController::OnTouchInput);
        listener->OnTouch.Attach(this, &ThiefBodyController::OnTouchInput);
    }
}

void ThiefBodyController::Deregister() {
    if (auto* listener = _inputListener.Get())
        listener->OnTouch.Detach(this, &ThiefBodyController::OnTouchInput);
    for (auto& ref : _bodyPartBehaviours)
        if (auto* limb = ref.Get()) {
            limb->HandleRegisters(false);
            limb->OnSafeReached.Detach(this, &ThiefBodyController::OnCorrectCheck);
        }
}

void ThiefBodyController::OnTouchInput() {
    auto* listener = _inputListener.Get();
    if (listener) {
        // One tap is enough for a run: the handler unsubscribes itself and switches the listener's
        // object off.
        listener->OnTouch.Detach(this, &ThiefBodyController::OnTouchInput);
        listener->GetGameObject()->SetActive(false);
    }
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    Trigger(TapText.Get(), Tap);
    _moveSpeed = MoveSpeed;
    // The member LevelType hides the enum of that name, but a name before :: is looked up without
    // data members, so LevelType::Horizontal still finds the enum.
    if (LevelType == LevelType::Horizontal) {
        Run();
        return;
    }
    Trigger(Animator.Get(), JumpCont);
    Trigger(_cameraAnimator.Get(), CameraCont);
    Ref<engine::Transform> self(GetTransform());
    // The rope jump has two legs of 0.3 s each, so the run starts about 0.6 s after the tap. A
    // missing target turns its leg into a wait in place.
    Vector3 first = _jumpTarget1 ? _jumpTarget1->Position() : GetTransform()->Position();
    Ref<engine::Transform> second = _jumpTarget2;
    Ref<ThiefBodyController> me(this);
    engine::Tween::Move(self, first, RopeJumpLegSeconds).SetOnComplete([me, self, second] {
        auto* t = self.Get();
        if (!t) return;
        // Read when the second leg begins, so a target that moved during the first leg is still
        // met.
        Vector3 to = second ? second->Position() : t->Position();
        engine::Tween::Move(self, to, RopeJumpLegSeconds).SetOnComplete([me] {
            auto* thief = me.Get();
            if (!thief) return;
            if (auto* prompt = thief->TapText.Get()) prompt->GetGameObject()->SetActive(false);
            thief->Run();
        });
    });
}

void ThiefBodyController::Run() {
    // Clearing this lets the next obstacle trigger a jump; until then JumpAndActivateInput ignores
    // further contacts.
    IsJumped = false;
    Time::SetTimeScale(1.0f);
    if (auto* a = Animator.Get()) a->SetBool(RunBool, true);
}

void ThiefBodyController::Running() {
    IsRunning = true;
}

void ThiefBodyController::Update() {
    if (IsCaught || !IsRunning) return;
    float step = _moveSpeed * Time::DeltaTime();
    if (step == 0.0f) return;
    auto* t = GetTransform();
    if (LevelType == LevelType::Horizontal) {
        t->SetPosition(t->Position() + t->Forward() * step);
        return;
    }
    t->SetPosition(t->Position() + Vector3::Down() * step);
    // The camera rig drops by the same step, which keeps its distance to the thief constant on the
    // way down.
    if (auto* rig = _cameraAnimator.Get()) {
        auto* r = rig->GetTransform();
        r->SetPosition(r->Position() + Vector3::Down() * step);
    }
}

void ThiefBodyController::JumpAndActivateInput() {
    if (IsJumped) return;
    IsJumped = true;
    if (auto* a = Animator.Get()) {
        a->SetBool(RunBool, false);
        a->SetTrigger(Jump);
    }
}

void ThiefBodyController::SetLimbsActive(bool active) {
    for (auto& ref : _bodyPartBehaviours)
        if (auto* limb = ref.Get()) limb->SetActivation(active);
}

void ThiefBodyController::ActivateIKFromAnim() {
    // The event may still arrive after a catch; going on would slow time and freeze the Shocked
    // animation.
    if (IsCaught) return;
    _controlling = true;
    SetLimbsActive(true);
    Time::SetTimeScale(SlowMotionSpeed);
    // With the animator off, its clips stop posing the body, while Update still moves it because
    // IsRunning stays set.
    if (auto* a = Animator.Get()) a->SetEnabled(false);
}

void ThiefBodyController::OnCorrectCheck() {
    // A handle turning green outside a jump (running through a safe zone) is no answer to anything.
    if (!_controlling) return;
    // One unsafe limb is enough to keep waiting, and empty references don't count. With four limbs
    // made safe one after another, three reports return here and the fourth goes on.
    for (auto& ref : _bodyPartBehaviours)
        if (auto* limb = ref.Get(); limb && !limb->IsSafe) return;
    // The limbs are disabled here, but _controlling stays true until the landing or a catch.
    for (auto& ref : _bodyPartBehaviours)
        if (auto* limb = ref.Get()) limb->Enabled = false;
    Time::SetTimeScale(1.0f);
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
}

void ThiefBodyController::LaserObstaclePassed() {
    // Cleared first, so that a limb report raised by one of the calls below is ignored by
    // OnCorrectCheck.
    _controlling = false;
    SetLimbsActive(false);
    if (LevelType == LevelType::Vertical) {
        if (auto* rig = CameraBehaviour.Get()) rig->ObstaclePassed();
    } else {
        Trigger(_cameraAnimator.Get(), Move);
    }
    if (auto* a = Animator.Get()) {
        // ActivateIKFromAnim switched the animator off, so it has to be on again for Land to play.
        a->SetEnabled(true);
        a->SetTrigger(Land);
    }
    for (auto& ref : _bodyPartBehaviours)
        if (auto* limb = ref.Get()) limb->ResetSafety(true);
    Time::SetTimeScale(1.0f);
}

void ThiefBodyController::DeactivateIK() {
    // Gives back limbs and time without the rest of a landing: animator, camera and limb safety
    // stay as they are.
    _controlling = false;
    Time::SetTimeScale(1.0f);
    SetLimbsActive(false);
}

void ThiefBodyController::OnVictory() {
    OnPassed.Raise();
}

void ThiefBodyController::ShowRewarded() {
    OnCaught.Raise();
}

void ThiefBodyController::ThiefCaught() {
    _controlling = false;
    Time::SetTimeScale(1.0f);
    // A catch in mid-jump finds the animator off, and it must run again to play Shocked. OnCaught
    // is not raised here but by the ShowRewarded event.
    if (auto* a = Animator.Get()) a->SetEnabled(true);
    IsCaught = true;
    IsRunning = false;
    Trigger(Animator.Get(), Shocked);
}

void ThiefBodyController::ReachFinish() {
    // Stops Update and makes OnTriggerEnter ignore a second finish contact. OnVaultOpen goes out
    // in this call, while OnPassed waits for the OnVictory event.
    IsRunning = false;
    if (auto* a = Animator.Get()) a->SetBool(RunBool, false);
    _moveSpeed = 0.0f;
    Trigger(Animator.Get(), Victory);
    OnVaultOpen.Raise();
}

void ThiefBodyController::OnTriggerEnter(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    if (!go) return;
    if (go->GetComponent<LaserObstacleBehaviour>()) {
        if (!IsJumped) JumpAndActivateInput();
    } else if (go->GetComponent<DodgeThiefLandTrigger>()) {
        if (!IsCaught) LaserObstaclePassed();
    } else if (go->CompareTag(FinishTag)) {
        if (!IsCaught && IsRunning) ReachFinish();
    }
}

void ThiefBodyController::OnTriggerExit(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    if (!go || LevelType != LevelType::Vertical || IsCaught) return;
    auto* land = go->GetComponent<DodgeThiefLandTrigger>();
    auto* grid = land ? land->_laserObstacleParent.Get() : nullptr;
    if (!grid) return;
    Ref<engine::GameObject> gridRef(grid);
    // The tween is bound to the grid and the callback holds a reference, so a grid destroyed
    // within the 0.15 s is left alone.
    engine::Tween::DelayedCall(Ref<engine::Object>(grid), GridCleanUpSeconds, [gridRef] {
        if (auto* g = gridRef.Get()) g->SetActive(false);
    });
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
