#pragma once
// Tags the relays look for on what touched them: the player's car, a police
// car, a turn point of the road. They carry nothing.
#include "engine/core/Component.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class PlayerTrigger : public engine::Component {};
class PoliceTrigger : public engine::Component {};
class CarTurnTrigger : public engine::Component {};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
