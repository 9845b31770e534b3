#pragma once
// Sits on an animated object and turns its animation events into instance
// events, so a controller elsewhere can wait for a named moment of an
// animation (a lid open, a hand in place). Animation events call the three
// methods by name: "OnAnimEvent" (a text key), "OnAnimEventWithFloat" and
// "OnAnimEventNonParam". Subscribers compare the key with the names they expect.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Utilities {

class AnimEventTriggerDetector : public engine::Component {
public:
    engine::Event<const std::string&> AnimEventOccured;
    engine::Event<float> AnimEventOccuredWithFloat;
    engine::Event<> AnimEventOccuredNonParam;

    void OnAnimEvent(const std::string& eventKey);
    void OnAnimEventWithFloat(float value);
    void OnAnimEventNonParam();
};

} // namespace Utilities
