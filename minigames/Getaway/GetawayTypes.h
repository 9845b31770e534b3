#pragma once
// Registers Getaway's components with the type registry under their full
// names: the relays' bound events and the start animation's event reach
// their methods through it by name. Idempotent; content calls it at start-up.
namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void RegisterGetawayTypes();

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
