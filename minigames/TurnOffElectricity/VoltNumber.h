#pragma once
// Marks a tile's object; it carries nothing.
#include "engine/core/Component.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class VoltNumber : public engine::Component {};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
