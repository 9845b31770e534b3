#pragma once
// One stage of the saga map: its animation's parameterless event brings up
// the map's continue button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Relays/AnimEventTriggerDetector.h"

class SagaMapStates : public engine::Component {
public:
    void LevelAnimEnded();
    void ActivateState() {}

    // ---- Scene data ----
    engine::Ref<Utilities::AnimEventTriggerDetector> _event;

protected:
    void Awake() override;
    void OnDestroy() override;
};
