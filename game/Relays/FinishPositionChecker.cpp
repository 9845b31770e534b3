/*
 * Polls a transform with named repeating calls until it passes a depth. StartCheck schedules
 * either the real check or an empty one, and StopChecks cancels both names, so no record of which
 * was started is needed.
 */
#include "game/Relays/FinishPositionChecker.h"

namespace GameMechBehaviours::GameItems {

namespace {
constexpr const char* TransformCheckName = "TransformCheck";
constexpr const char* EmptyCheckName = "EmptyCheck";
} // namespace

void FinishPositionChecker::Init() {
    StartCheck();
}

void FinishPositionChecker::StartCheck() {
    if (FollowTranform.IsUsable()) {
        InvokeRepeating(
            TransformCheckName, [this] { TransformCheck(); }, CheckStartTime, CheckPeriod);
    } else {
        InvokeRepeating(
            EmptyCheckName, [] {}, CheckStartTime, CheckPeriod);
    }
}

void FinishPositionChecker::TransformCheck() {
    auto* watched = FollowTranform.Get();
    if (!watched || watched->IsDestroying()) return;
    if (watched->Position().z > FinishValue && !_alreadyFinished) {
        // The flag is set and the timers are cancelled before the event goes out, so a handler
        // that calls back into this component finds it already finished and cannot cause a second
        // event.
        _alreadyFinished = true;
        StopChecks();
        FinishEvent.Invoke();
    }
}

void FinishPositionChecker::FinishCheck() {
    _alreadyFinished = true;
    StopChecks();
}

void FinishPositionChecker::StopChecks() {
    CancelInvoke(TransformCheckName);
    CancelInvoke(EmptyCheckName);
}

void FinishPositionChecker::OnDisable() {
    StopChecks();
}

} // namespace GameMechBehaviours::GameItems
