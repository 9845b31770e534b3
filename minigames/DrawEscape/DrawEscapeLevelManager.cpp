/*
 * Drives the thief through the level's stages as a chain of callbacks. Events from the thief open
 * doors, recolour particles and radars or end the run, while tween completions carry the walk-out
 * and the camera move that lead to the next stage. The work is done on _currentStage, which
 * EnterStage sets, so Initialize has to run before anything else. Deferred steps hold Refs and
 * test them again when they run, because the objects may be gone by then.
 */
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapeMotion.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

namespace {

// The owning GameObject is the key both for delayed calls and for the IsTweening checks.
engine::Ref<engine::Object> HostOf(engine::Component* c) {
    return engine::Ref<engine::Object>(c->GetGameObject());
}

// The heading from the thief to a world point, the short way round from where he faces.
std::optional<float> HeadingTo(engine::Transform* thief, const Vector3& world) {
    auto yaw = DrawEscapeMotion::YawTowards(thief->Position(), world);
    if (!yaw) return std::nullopt;
    // Facing 350 with a target yaw of 10 gives 370, a turn of 20 degrees; a numeric tween to 10
    // would swing back through 340.
    return DrawEscapeMotion::NearestEquivalentYaw(thief->EulerAngles().y, *yaw);
}

} // namespace

// A level without a thief counts as not caught, so the stage flow goes on.
bool DrawEscapeLevelManager::IsCaught() const {
    auto* thief = ThiefBehaviour.Get();
    return thief && thief->IsCaught;
}

// Only the flag changes: the drawer stays attached to the input, and its handlers return early
// while the flag is off. Deactivate is what detaches them.
void DrawEscapeLevelManager::SetDrawerEnabled(bool enabled) {
    if (!_currentStage) return;
    if (auto* drawer = _currentStage->PathDrawer.Get()) drawer->_enable = enabled;
}

// Colours the doors of the current stage, so on a stage change it has to follow EnterStage.
void DrawEscapeLevelManager::SetDoorParticles(const engine::Color& color) {
    if (!_currentStage) return;
    for (auto& particles : _currentStage->_doorCheckpointParticles)
        if (auto* p = particles.Get()) p->Main.StartColor = color;
}

void DrawEscapeLevelManager::Initialize(DrawEscapeInputManager* inputManager, engine::Camera* camera) {
    _inputManager = inputManager;
    _camera = camera;
    // Returning here leaves _currentStage null, which the other methods take as nothing to do.
    if (_stages.empty()) {
        engine::Log::Error(NoStagesError, GetGameObject()->Name);
        return;
    }
    // The thief serves the whole level, so his events are attached once; the drawer belongs to a
    // stage and is attached anew in AttachStageDrawer.
    if (auto* thief = ThiefBehaviour.Get()) {
        thief->OnUnlock.Attach(this, &DrawEscapeLevelManager::UnlockDoor);
        thief->OnFail.Attach(this, &DrawEscapeLevelManager::OnThiefCaught);
        thief->OnKeyCollect.Attach(this, &DrawEscapeLevelManager::OnKeyCollect);
        thief->OnOutfitChange.Attach(this, &DrawEscapeLevelManager::OnOutfitSwitch);
        thief->OnConfuse.Attach(this, &DrawEscapeLevelManager::KeyFeedback);
    }
    EnterStage(_currentIndexOfStage);
    AttachStageDrawer();
    SetDoorParticles(_currentStage->HasKeyOnStage ? LockedFirstStageColor : OpenColor);
}

void DrawEscapeLevelManager::LateInitialize() {
    for (auto& police : _polices)
        if (auto* p = police.Get()) p->Initialize();
}

// The index must lie within _stages; it is not checked. The counter is left one ahead: entering
// stage 0 sets it to 1. Since _currentStage points into the vector, _stages must not be resized
// during play.
void DrawEscapeLevelManager::EnterStage(int index) {
    _currentStage = &_stages[size_t(index)];
    _currentIndexOfStage = index + 1;
    if (auto* hint = _currentStage->DoorHintCircle.Get()) hint->SetActive(true);
}

void DrawEscapeLevelManager::AttachStageDrawer() {
    auto* drawer = _currentStage ? _currentStage->PathDrawer.Get() : nullptr;
    if (!drawer) return;
    // The camera is set first because the drawer's Initialize already attaches it to the pointer
    // events, and its strokes are measured through this camera.
    drawer->_camera = _camera;
    drawer->Initialize(_inputManager.Get());
    drawer->OnResetDrawings.Attach(this, &DrawEscapeLevelManager::ResetDrawableArea);
}

// Only the colour changes here; the door itself opens through the thief's OnUnlock.
void DrawEscapeLevelManager::OnKeyCollect() {
    SetDoorParticles(OpenColor);
}

void DrawEscapeLevelManager::ResetDrawableArea() {
    auto* thief = ThiefBehaviour.Get();
    auto* camera = _camera.Get();
    // Both ways out need this: the walk animation stops and the painted area is emptied, whether
    // or not the camera may be nudged.
    auto clear = [this, thief] {
        if (thief)
            if (auto* a = thief->Animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool(Walk, false);
        if (_currentStage)
            if (auto* area = _currentStage->DrawableArea.Get()) area->Clear();
    };
    // The nudge is relative to the camera's current position, so starting it during another move
    // would disturb where that move ends. Skipping the feedback also skips KeyFeedback's
    // re-enabling, but the drawer's Respawn does that itself after raising the event.
    if (camera && Tween::IsTweening(HostOf(camera))) {
        clear();
        return;
    }
    if (camera) {
        Ref<engine::Transform> cam(camera->GetTransform());
        // The camera goes sideways and returns by the same distance: local x 2 becomes 2.7 and
        // then 2 again, 0.05 s each way.
        Tween::MoveX(cam, cam->LocalPosition().x + NudgeDistance, NudgeSeconds).SetOnComplete([cam] {
            if (cam) Tween::MoveX(cam, cam->LocalPosition().x - NudgeDistance, NudgeSeconds);
        });
    }
    clear();
    KeyFeedback();
    OutfitFeedback();
}

// Also attached directly to the thief's OnConfuse, so besides pulsing the key it has to hand the
// drawing back.
void DrawEscapeLevelManager::KeyFeedback() {
    if (!_currentStage) return;
    Stage& stage = *_currentStage;
    auto* thief = ThiefBehaviour.Get();
    // Drawing comes back unless the thief is busy at a door or caught for good.
    if (thief && !thief->Unlocking && !thief->IsCaught) {
        thief->Traversing = false;
        SetDrawerEnabled(true);
    }
    if (stage.HasKeyOnStage)
        if (auto* particle = stage.KeyParticle.Get(); particle && !particle->ActiveInHierarchy())
            particle->SetActive(true);

    auto* key = stage.Key.Get();
    // A key being destroyed is left alone. One with a tween running is too, as the pulse takes the
    // current scale as its base and would start from an enlarged one.
    if (!key || key->IsDestroying() || !stage.HasKeyOnStage || Tween::IsTweening(HostOf(key))) return;
    Ref<engine::Transform> keyT(key->GetTransform());
    // After 0.2 s the key grows to 1.5 times its size in 0.2 s. It then turns 45 degrees and back,
    // 0.1 s each, while it shrinks for 0.2 s, so turn and shrinking end together.
    Tween::DelayedCall(HostOf(key), FeedbackDelaySeconds, [keyT] {
        if (!keyT) return;
        Vector3 scale = keyT->LocalScale();
        Tween::Scale(keyT, scale * PulseScale, PulseSeconds).SetOnComplete([keyT] {
            if (!keyT) return;
            Vector3 angles = keyT->EulerAngles();
            Tween::Rotate(keyT, angles + Vector3(0, KeyTurnDegrees, 0), KeyTurnSeconds).SetOnComplete([keyT] {
                if (keyT)
                    Tween::Rotate(keyT, keyT->EulerAngles() - Vector3(0, KeyTurnDegrees, 0), KeyTurnSeconds);
            });
            Tween::Scale(keyT, keyT->LocalScale() / PulseScale, PulseSeconds);
        });
    });
}

void DrawEscapeLevelManager::OutfitFeedback() {
    if (!_currentStage || !_currentStage->HasOutfitsOnStage) return;
    for (auto& outfit : _currentStage->Outfits) {
        auto* o = outfit.Get();
        // One busy or vanishing outfit is passed over without stopping the pulse of the others.
        if (!o || o->IsDestroying() || Tween::IsTweening(HostOf(o))) continue;
        Ref<engine::Transform> t(o->GetTransform());
        Tween::DelayedCall(HostOf(o), FeedbackDelaySeconds, [t] {
            if (!t) return;
            Vector3 scale = t->LocalScale();
            Tween::Scale(t, scale * PulseScale, PulseSeconds).SetOnComplete([t] {
                if (t) Tween::Scale(t, t->LocalScale() / PulseScale, PulseSeconds);
            });
        });
    }
}

void DrawEscapeLevelManager::OnOutfitSwitch() {
    if (!_currentStage) return;
    Stage& stage = *_currentStage;
    SetDrawerEnabled(false);
    auto* thief = ThiefBehaviour.Get();
    if (!thief) return;
    if (stage.IsContainingStealableObjects) {
        // Thief clothes bring the stealables to scale 0.7 and police clothes shrink them to 0;
        // another outfit leaves them as they are.
        if (thief->Outfit == Outfit::Thief || thief->Outfit == Outfit::Police) {
            float scale = thief->Outfit == Outfit::Thief ? StealableShownScale : 0.0f;
            for (auto& s : stage.Stealables)
                if (auto* o = s.Get())
                    Tween::Scale(o->GetTransform(), Vector3::One() * scale, StealableFadeSeconds);
        }
    }
    if (stage.IsPoliceHoldingDoor) {
        for (auto& holder : stage.HolderPolices) {
            auto* police = holder.Get();
            if (!police) continue;
            police->RadarColorChange(thief->Outfit == Outfit::Police ? DisguisedRadarColor
                                                                     : police->DefaultColor);
            // The flag keeps a later outfit change from sending a holder to his next point again
            // while he is already patrolling.
            if (!police->IsPatrolling) {
                police->IsPatrolling = true;
                police->PatrolToNextPoint();
            }
        }
    }
}

void DrawEscapeLevelManager::UnlockDoor() {
    if (!_currentStage) return;
    Stage& stage = *_currentStage;
    auto* thief = ThiefBehaviour.Get();
    // The drawers of successive stages listen to the same input manager, so this one must let go
    // before the next attaches, or both would answer the finger.
    if (auto* drawer = stage.PathDrawer.Get()) {
        drawer->OnResetDrawings.Detach(this, &DrawEscapeLevelManager::ResetDrawableArea);
        drawer->Deactivate();
    }
    if (stage.DoorHaveAnimator) {
        if (auto* door = stage.DoorAnimator.Get(); door && door->IsActiveAndEnabled())
            door->SetTrigger(Unlock);
        // For an animated door the walk does not end the stage, hence the delayed call below. Its
        // 0.5 s match the first turn of 0.1 s plus the first leg of 0.4 s.
        ExitFromTheCurrentDoor(AnimatedDoorLegSeconds);
        if (thief)
            if (auto* a = thief->Animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool(BossWalk, true);
        Ref<DrawEscapeLevelManager> self(this);
        Tween::DelayedCall(HostOf(this), AnimatedDoorFinishSeconds, [self] {
            if (auto* me = self.Get()) me->OnStageFinish();
        });
        return;
    }
    auto* leaf = stage.DoorObject.Get();
    if (thief && leaf)
        thief->FocusAndLookAtObj(thief->ToParentSpace(leaf->GetTransform()->Position()), ExitTurnSeconds);
    if (thief)
        if (auto* a = thief->Animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool(Walk, true);
    Ref<DrawEscapeLevelManager> self(this);
    auto exit = [self] {
        if (auto* me = self.Get()) me->ExitFromTheCurrentDoor(PlainDoorLegSeconds);
    };
    // With no leaf there is no tween whose completion could start the walk, so it starts directly.
    if (!leaf) {
        exit();
        return;
    }
    Tween::RotateY(leaf->GetTransform(), DoorLeafOpenYaw, DoorLeafSeconds).SetOnComplete(exit);
}

// The steps run as first turn, firstLeg, secondTurn, lastLeg. They are defined backwards because
// each lambda captures the one that follows it.
void DrawEscapeLevelManager::ExitFromTheCurrentDoor(float time) {
    auto* thief = ThiefBehaviour.Get();
    if (!thief || !_currentStage) return;
    auto* start = _currentStage->ExitWayStart.Get();
    auto* end = _currentStage->ExitWayEnd.Get();
    // Read now and captured, like the two positions: an animated door's stage ends on its own
    // timer, so _currentStage may already be the next stage when the later steps run.
    bool plainDoor = !_currentStage->DoorHaveAnimator;
    Ref<DrawEscapeLevelManager> self(this);
    Ref<engine::Transform> t(thief->GetTransform());
    // Without both markers nobody walks, but a plain door must still end its stage here; an
    // animated one has its delayed call.
    if (!start || !end) {
        if (plainDoor) OnStageFinish();
        return;
    }
    Vector3 startPos = start->GetTransform()->Position();
    Vector3 endPos = end->GetTransform()->Position();
    auto lastLeg = [self, t, endPos, time, plainDoor] {
        auto* me = self.Get();
        if (!me || !t) return;
        if (auto* th = me->ThiefBehaviour.Get())
            if (auto* a = th->Animator.Get(); a && a->IsActiveAndEnabled()) a->SetBool(Walk, false);
        // Only x and z come from the marker; the thief keeps his own height.
        Tween::Move(t, Vector3(endPos.x, t->Position().y, endPos.z), time);
        if (plainDoor) me->OnStageFinish();
    };
    auto secondTurn = [t, endPos, lastLeg] {
        if (!t) return;
        auto heading = HeadingTo(t.Get(), endPos);
        // Already on the spot, so there is no turn to wait for and the next step is called
        // directly to keep the chain going.
        if (!heading) {
            lastLeg();
            return;
        }
        Tween::Rotate(t, Vector3(0, *heading, 0), ExitTurnSeconds).SetOnComplete(lastLeg);
    };
    auto firstLeg = [t, startPos, time, secondTurn] {
        if (!t) return;
        Tween::Move(t, Vector3(startPos.x, t->Position().y, startPos.z), time).SetOnComplete(secondTurn);
    };
    auto heading = HeadingTo(t.Get(), startPos);
    if (!heading) {
        firstLeg();
        return;
    }
    Tween::Rotate(t, Vector3(0, *heading, 0), ExitTurnSeconds).SetOnComplete(firstLeg);
}

void DrawEscapeLevelManager::OnStageFinish() {
    if (IsCaught()) return;
    SetDrawerEnabled(false);
    // The counter is one past the current stage: with three stages it is 3 while the last is
    // played, which ends the minigame.
    if (_currentIndexOfStage >= int(_stages.size())) {
        OnMinigameFinish.Raise();
        return;
    }
    EnterStage(_currentIndexOfStage);
    Stage& stage = *_currentStage;
    auto* thief = ThiefBehaviour.Get();
    // A key picked up in an earlier room must not open this door, so it is taken away before the
    // door is shown locked.
    if (stage.HasKeyOnStage) {
        if (thief) thief->HasKey = false;
        SetDoorParticles(LockedColor);
    } else {
        SetDoorParticles(OpenColor);
    }
    auto* camera = _camera.Get();
    auto* view = stage.CameraViewTransform.Get();
    Ref<DrawEscapeLevelManager> self(this);
    auto begin = [self] {
        auto* me = self.Get();
        if (!me) return;
        auto* th = me->ThiefBehaviour.Get();
        // Caught while the camera moved: the new room never takes a finger.
        if (th && th->IsCaught) return;
        // Both flags make the drawer refuse strokes, so they are cleared before it is attached.
        if (th) {
            th->Traversing = false;
            th->Unlocking = false;
        }
        me->AttachStageDrawer();
    };
    if (!camera || !view) {
        begin();
        return;
    }
    Ref<engine::Transform> cam(camera->GetTransform());
    // Move and rotation last the same 0.4 s, so the completion of one stands for both. The view's
    // yaw is dropped: angles (60, 90, 0) become (60, 0, 0).
    Tween::Move(cam, view->LocalPosition(), CameraMoveSeconds);
    Vector3 e = view->EulerAngles();
    Tween::Rotate(cam, Vector3(e.x, 0, e.z), CameraMoveSeconds).SetOnComplete(begin);
}

void DrawEscapeLevelManager::OnThiefCaught() {
    // Detached first, so a repeated OnFail cannot announce the capture twice.
    if (auto* thief = ThiefBehaviour.Get())
        thief->OnFail.Detach(this, &DrawEscapeLevelManager::OnThiefCaught);
    SetDrawerEnabled(false);
    // A capture while drawing would otherwise leave the game at a fifth of its speed.
    engine::Time::SetTimeScale(1.0f);
    // KeyFeedback, which this may reach, leaves the drawing off as long as the thief's IsCaught is
    // set.
    ResetDrawableArea();
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    Ref<DrawEscapeLevelManager> self(this);
    Tween::DelayedCall(HostOf(this), CaughtDelaySeconds, [self] {
        if (auto* me = self.Get()) me->OnCaught.Raise();
    });
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
