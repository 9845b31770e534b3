#pragma once
// Registers DrawEscape's components with the type registry under their full
// names; animation events reach the relay's invokers through it by name.
// Idempotent; content calls it at start-up.
namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

void RegisterDrawEscapeTypes();

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
