#pragma once
// The end of a run, in a fixed order: the game's managers, the services, the
// ad layer and its simulated network give up what they hold while the engine
// is still whole. What stays for static destruction then touches no scene object.
namespace heist::app {

void TearDownBeforeExit();

} // namespace heist::app
