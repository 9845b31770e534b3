/*
 * Decides a flight by its first obstacle or goal contact and plays out the result. An obstacle
 * leads through OnHit to the explosion and later the popup; the goal raises OnFinish and starts
 * camera, slow motion and two moves side by side. Deferred steps are bound to the current play and
 * look the boomerang up again when they run. Start must have run before a contact, since it links
 * OnHit to Explode.
 */
#include "minigames/SpyDart/BoomerangBehaviour.h"

#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/SpyDart/BoomerangCameraController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"

#include <functional>

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

namespace {

// Deferred work of the play that runs now, or plain when no minigame runs it.
std::function<void()> OfThePlay(std::function<void()> action) {
    // The play is looked up when the work is scheduled, not when it runs, which ties the action to
    // the play that asked for it.
    auto* game = SpyDartMinigameManager::Instance();
    return game ? game->BindToCurrentPlay(std::move(action)) : std::move(action);
}

} // namespace

void BoomerangBehaviour::Start() {
    OnHit.Attach(this, &BoomerangBehaviour::Explode);
}

void BoomerangBehaviour::OnTriggerEnter(engine::Collider* other) {
    // Later contacts are ignored once one has counted. Colliders on other layers do not set the
    // flag, so the flight goes on after touching them.
    if (_hit || !other) return;
    int layer = other->GetGameObject()->Layer();
    if (layer == ObstacleLayer) {
        _hit = true;
        OnHit.Raise();
    } else if (layer == GoalLayer) {
        _hit = true;
        // Raised before the stab starts, so OnFinish marks the contact and OnStabbed the end of
        // the carrier's move.
        OnFinish.Raise();
        MoveToButton();
    }
}

void BoomerangBehaviour::Explode() {
    if (auto* p = _particle.Get()) p->SetActive(true);
    if (auto* m = _mesh.Get()) m->SetActive(false);
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), PopupDelaySeconds, OfThePlay([] {
                                   // The manager is fetched again here because it may have gone
                                   // during the delay.
                                   if (auto* game = SpyDartMinigameManager::Instance())
                                       game->OpenRewardedPopup();
                               }));
}

void BoomerangBehaviour::MoveToButton() {
    if (auto* game = SpyDartMinigameManager::Instance())
        if (auto* camera = game->_cameraController.Get()) camera->ZoomIn();
    // The callbacks keep a reference rather than this, as the component may be destroyed before
    // they run.
    engine::Ref<BoomerangBehaviour> self(this);
    engine::Ref<engine::Object> host(GetGameObject());
    engine::Tween::DelayedCall(host, SlowMotionStartSeconds, OfThePlay([self] {
                                   // The time scale is global and is set even if the boomerang is
                                   // gone; the flag is stored on the boomerang when it still
                                   // exists, for EndSlowMotion to read.
                                   engine::Time::SetTimeScale(SlowMotionScale);
                                   if (auto* me = self.Get()) me->_slowMotion = true;
                               }));
    engine::Tween::DelayedCall(host, SlowMotionEndSeconds, OfThePlay([self] {
                                   engine::Time::SetTimeScale(1.0f);
                                   if (auto* me = self.Get()) me->_slowMotion = false;
                               }));
    // Model and carrier move independently. Without a model the goal effect is not played, and
    // without a carrier OnStabbed is not raised.
    if (auto* model = _boomerangModel.Get())
        engine::Tween::MoveLocal(model->GetTransform(), _modelTargetLocalPos, StabSeconds)
            .AddOnComplete(OfThePlay([self] {
                if (auto* me = self.Get()) me->ExternalExplode();
            }));
    if (auto* forward = _boomerangForward.Get())
        engine::Tween::MoveLocal(forward->GetTransform(), _forwardTargetLocalPos, StabSeconds)
            .AddOnComplete(OfThePlay([self] {
                if (auto* me = self.Get()) me->OnStabbed.Raise();
            }));
}

// The goal's counterpart to Explode: it uses the other particle object and a heavy impact, and
// opens no popup.
void BoomerangBehaviour::ExternalExplode() {
    if (auto* p = _externalParticle.Get()) p->SetActive(true);
    if (auto* m = _mesh.Get()) m->SetActive(false);
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void BoomerangBehaviour::EndSlowMotion() {
    // After the normal return to 1 the flag is already false, so a late call changes nothing.
    if (!_slowMotion) return;
    _slowMotion = false;
    // The flag alone is not enough, since other code may have changed the scale meanwhile. If it
    // is now 0, the flag is cleared but the 0 stays.
    if (engine::Time::TimeScale() == SlowMotionScale) engine::Time::SetTimeScale(1.0f);
}

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
