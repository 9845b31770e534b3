#pragma once
// A small scene that exercises routines and tweens, run until the game's own
// scenes are wired in.
namespace heist::app {
inline constexpr const char* DemoSceneName = "Demo";
void RegisterDemoScene();
} // namespace heist::app
