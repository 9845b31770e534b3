#pragma once
// Registers DogEscape's components with the type registry under their full
// names; the clips' events reach the thief's animation state and the start
// relay through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

void RegisterDogEscapeTypes();

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
