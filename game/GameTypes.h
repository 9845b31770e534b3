#pragma once
// Registers the game flow's types with the type registry, under the full
// names the services SDK looks up: "Managers.MiniGameSystemManager" with its
// static event "MiniGameStarted", "Managers.LevelManager" with
// "LevelSessionStarted", and "Managers.LevelManager+SessionData" (with no
// "IsMiniGame" property); installs the game's side of the services seams.
// Idempotent; content calls it at start-up.
namespace heist::game {

void RegisterGameTypes();

} // namespace heist::game
