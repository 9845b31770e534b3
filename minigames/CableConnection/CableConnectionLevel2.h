#pragma once
// The box level: the screwdriver goes in ("ScrewdriverEnterFinished"
// starts the opening clip), a press ramps the opening speed from 0.3 to
// 1.2 over 0.5 s and buzzes while held, a lift ramps it from 1.2 down to 0.
// From "EndByYourself" the box opens by itself at 1.2; "BoxFullOpened"
// closes the first part. The closing clip plays on the box, the thief and
// the door; the thief's "Finished" ends the level.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/CableConnection/CableConnectionLevelData.h"

#include <string>

namespace CableConnection {

class CableConnectionLevel2 : public CableConnectionLevelData {
public:
    static constexpr float RampSeconds = 0.5f;
    static constexpr float PressedFromSpeed = 0.3f;
    static constexpr float OpenSpeed = 1.2f;

    void StartFirstPart() override;
    void StartSecondPart() override;
    void FinishFinishAnimation() override;
    void Update() override;

    bool IsVibrating() const { return _vibrate; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _boxAnimator;
    engine::Ref<engine::Animator> _thiefAnimator;
    engine::Ref<engine::Animator> _doorAnimator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _boxAnimatorEventHandler;
    engine::Ref<Utilities::AnimEventTriggerDetector> _thiefAnimatorEventHandler;

private:
    void OnAnimEventOccured(const std::string& name);
    void OnThiefAnimEventOccured(const std::string& name);
    void OnPointerDragged(const engine::PointerEventData&) {}
    void OnReleased(const engine::PointerEventData& data);
    void OnSelected(const engine::PointerEventData& data);
    void OnScrewdriverEnd();
    void RampSpeed(float from, float to);
    void SetBoxSpeed(float speed);
    void SetBoxTrigger(const char* name);

    Utilities::TweenWrapper _tween;
    bool _vibrate = false;
};

} // namespace CableConnection
