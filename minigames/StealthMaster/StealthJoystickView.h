#pragma once
// Shows the floating joystick while a finger steers: the ring on the
// stick's centre, the knob under the finger. It lays both out in the touch
// area's rect from the input manager's screen pixels, so they stay under
// the finger at any screen size; with no finger down both are hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthMasterInputManager;

class StealthJoystickView : public engine::Component {
public:
    // The knob's diameter over the ring's.
    static constexpr float KnobShare = 0.45f;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

    // ---- Template data ----
    engine::Ref<StealthMasterInputManager> _input;
    engine::Ref<engine::RectTransform> _area;
    engine::Ref<engine::RectTransform> _ring;
    engine::Ref<engine::RectTransform> _knob;

private:
    void Show(bool shown);
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
