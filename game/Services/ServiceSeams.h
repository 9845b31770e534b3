#pragma once
// The game's side of the seams the services SDK owns: remote configuration
// writes the game's settings through GameSettingsSeam, and the analytics
// tracing reads the running level through InGameAnalyticsProvider's game
// session reader. Idempotent; RegisterGameTypes calls it.
namespace heist::game {

void InstallServiceSeams();

} // namespace heist::game
