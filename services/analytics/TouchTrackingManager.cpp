/*
 * Turns the phase of the last touch in the input list into one of two static events per update,
 * ignoring older touches and frames without touches.
 */
#include "services/analytics/TouchTrackingManager.h"

#include "engine/input/Input.h"

namespace Tesselark::Quillgate::Scripts {

void TouchTrackingManager::Update() {
    int count = engine::Input::TouchCount();
    if (count <= 0) return;
    engine::Touch newest = engine::Input::GetTouch(count - 1);
    if (newest.Phase == engine::TouchPhase::Began)
        TouchDownTracked.Raise(count);
    else if (newest.Phase == engine::TouchPhase::Ended)
        TouchUpTracked.Raise(count);
}

} // namespace Tesselark::Quillgate::Scripts
