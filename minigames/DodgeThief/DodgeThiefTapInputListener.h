#pragma once
// The full-screen touch area that starts the run: a press anywhere raises
// OnTouch. Whoever listens decides whether a tap means anything yet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefTapInputListener : public engine::Component, public engine::IPointerDown {
public:
    engine::Event<> OnTouch;
    void OnPointerDown(const engine::PointerEventData&) override { OnTouch.Raise(); }
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
