#pragma once
// Registers MatchAndFlick's components with the type registry under their
// full names. Idempotent; content calls it at start-up.
namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

void RegisterMatchAndFlickTypes();

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
