#pragma once
// The car level: the crowbar goes in ("CrowbarEnter"), then every drag of
// the finger runs the door-prying clip at speed 2 until 0.1 s after the
// last movement, and lifting the finger stops it at once. From
// "DoorOpened" the clip runs by itself; "End" closes the first part. The
// second part opens the box of cables ("BoxOpen"); "Finish" plays the
// closing clip, whose "Finished" ends the level.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/CableConnection/CableConnectionLevelData.h"

#include <string>

namespace CableConnection {

class CableConnectionLevel1 : public CableConnectionLevelData {
public:
    static constexpr float DragSpeed = 2.0f;
    static constexpr float StopAfterSeconds = 0.1f;

    void StartFirstPart() override;
    void StartSecondPart() override;
    void FinishFinishAnimation() override;

    float Speed() const { return _speed; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _carAnimator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _carAnimatorEventHandler;

private:
    void SetSpeed(float speed);
    void OnCarAnimEvent(const std::string& name);
    void OnPointerDragged(const engine::PointerEventData& data);
    void OnReleased(const engine::PointerEventData& data);
    void OnCrowbarEnd();
    void UnhookInput();
    void SetCarTrigger(const char* name);

    float _speed = 0.0f;
    Utilities::TweenWrapper _tween;
};

} // namespace CableConnection
