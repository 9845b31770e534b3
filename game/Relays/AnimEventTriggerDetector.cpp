/*
 * Passes animation events on to subscribers, with a text key, a float or no value; a call without
 * subscribers does nothing.
 */
#include "game/Relays/AnimEventTriggerDetector.h"

namespace Utilities {

void AnimEventTriggerDetector::OnAnimEvent(const std::string& eventKey) {
    if (AnimEventOccured.HasSubscribers()) AnimEventOccured.Raise(eventKey);
}

void AnimEventTriggerDetector::OnAnimEventWithFloat(float value) {
    if (AnimEventOccuredWithFloat.HasSubscribers()) AnimEventOccuredWithFloat.Raise(value);
}

void AnimEventTriggerDetector::OnAnimEventNonParam() {
    if (AnimEventOccuredNonParam.HasSubscribers()) AnimEventOccuredNonParam.Raise();
}

} // namespace Utilities
