#pragma once
// On the flying match. Its first contact of a flight decides the shot: a
// barrel not set off yet is a hit (the crosshair goes back to its normal
// colour), else a miss volume is a miss. A flight that reaches the end of
// its path without either is a miss too, so no shot leaves the game
// waiting. Contacts after the decision are ignored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class TargetColorChanger;

class MatchTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    // The path is flown to its end.
    void OnPathEnd();

    bool Reached() const { return _reached; }
    void SetReached(bool reached) { _reached = reached; }

    // ---- Scene data ----
    engine::Ref<TargetColorChanger> _colorChanger;

private:
    bool _reached = false;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
