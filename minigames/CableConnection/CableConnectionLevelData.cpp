/*
 * Sends triggers to the level's camera animator and turns the clip events that come back into the
 * level's own events. Initialize has to run before StartCameraAnimation, or "StartFinished" would
 * go unheard and the first part would not begin.
 */
#include "minigames/CableConnection/CableConnectionLevelData.h"

namespace CableConnection {

void CableConnectionLevelData::Initialize() {
    if (auto* relay = _cameraAnimEventTriggerDetector.Get())
        relay->AnimEventOccured.Attach(this, &CableConnectionLevelData::OnCameraAnimEvent);
}

void CableConnectionLevelData::SetCameraTrigger(const char* name) {
    if (auto* animator = _cameraAnimator.Get()) animator->SetTrigger(name);
}

void CableConnectionLevelData::StartCameraAnimation() {
    SetCameraTrigger("Start");
}

void CableConnectionLevelData::ContinueCameraAnimation() {
    SetCameraTrigger("Continue");
}

void CableConnectionLevelData::FinishCameraAnimation() {
    SetCameraTrigger("Finish");
}

void CableConnectionLevelData::OnCameraAnimEvent(const std::string& name) {
    if (name == "StartFinished") {
        StartAnimFinished.Raise();
    } else if (name == "ContinueFinished") {
        ContinueAnimFinished.Raise();
    } else if (name == "FinishFinished") {
        // The last camera event: nothing more is awaited from this relay, and the concrete level's
        // override plays its closing clip.
        if (auto* relay = _cameraAnimEventTriggerDetector.Get())
            relay->AnimEventOccured.Detach(this, &CableConnectionLevelData::OnCameraAnimEvent);
        FinishFinishAnimation();
    }
}

} // namespace CableConnection
