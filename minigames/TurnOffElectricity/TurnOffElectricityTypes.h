#pragma once
// Registers TurnOffElectricity's components with the type registry under
// their full names; the intro's and outro's animation events reach the
// minigame through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

void RegisterTurnOffElectricityTypes();

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
