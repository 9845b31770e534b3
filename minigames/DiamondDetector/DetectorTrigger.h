#pragma once
// Tells the level that a detection completed, once until it is reset: a
// second full detection of the same object raises nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DetectorTrigger : public engine::Component {
public:
    void TriggerEvent() {
        if (_triggered) return;
        _triggered = true;
        OnDetectionEnd.Raise();
    }
    void Reset() { _triggered = false; }
    bool Triggered() const { return _triggered; }

    engine::Event<> OnDetectionEnd;

private:
    bool _triggered = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
