#pragma once

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

// Registers LaserCutter's components by name (the exit event among them); idempotent.
void RegisterLaserCutterTypes();

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
