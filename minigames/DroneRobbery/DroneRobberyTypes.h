#pragma once
// Registers DroneRobbery's components with the type registry under their
// full names. Idempotent; content calls it at start-up.
namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void RegisterDroneRobberyTypes();

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
