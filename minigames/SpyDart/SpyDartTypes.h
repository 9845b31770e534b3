#pragma once
// Registers SpyDart's components (and the shared LitterBox drag input) with
// the type registry under their full names; the intro's animation events
// reach InitializeController and Score through it by name. Idempotent;
// content calls it at start-up.
namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

void RegisterSpyDartTypes();

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
