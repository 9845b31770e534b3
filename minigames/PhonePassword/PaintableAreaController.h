#pragma once
// The drawing area behind the circles: a finger going down or up anywhere
// on it (or on a circle, which sits under it) is raised here.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class PaintableAreaController : public engine::Component,
                                public engine::IPointerDown,
                                public engine::IPointerUp {
public:
    void OnPointerDown(const engine::PointerEventData&) override { OnFingerDown.Raise(); }
    void OnPointerUp(const engine::PointerEventData&) override { OnFingerUp.Raise(); }

    engine::Event<> OnFingerUp;
    engine::Event<> OnFingerDown;
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
