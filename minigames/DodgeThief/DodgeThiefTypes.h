#pragma once
namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

// Registers DodgeThief's component types by name, with the methods its
// animations call. Idempotent.
void RegisterDodgeThiefTypes();

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
