#pragma once
// What the app calls to play the game.
//
//   if (!engine::Host::Start(cl.Host)) return 1;
//   heist::content::RegisterAll();
//   int rc = heist::content::RunGame(cl);
//   ... (print state) ...
//   engine::Host::Stop();
#include "engine/app/CommandLine.h"

namespace heist::content {

// Types, templates and scenes; idempotent.
void RegisterAll();

// Loads the boot scene, which brings the services up and then the main scene
// (or, with --minigame NAME, that minigame alone), and runs frames until the
// run is over:
//   --autoplay --levels N   plays N levels, printing after each level end
//                           "level <number> <LevelID> <MiniGameType> <win|fail> money=<total>"
//   --minigame NAME [--level K]  that minigame's levels (or its level K, as
//                           its level index from 0) under the minigame harness;
//                           or, for LevelCompletePopup, ToolSet, RegularRewardedPopup,
//                           MysteryRewardedPopup, SagaMap (K: the level it is asked
//                           for) and ScratchCard, that dormant feature over the main
//                           scene, switched on for the run (RewardFeatureRun.h)
//   --minigame Boxing       the boxing sandbox alone (with --autoplay: tapped until the opponent falls)
//   --minigame ShopHeaven|ShopHell  the main scene on its first level (a card) with that shop
//                           side open; with --autoplay it buys, upgrades and closes the side
//   --exit-on-first-level   stops after the first minigame's first frame (the boot does it)
//   --frames N              at most N frames
// A headless run without --frames or --levels plays ten seconds (two frames
// with --screenshot, the whole journal with --replay).
// Returns the process exit code.
int RunGame(const engine::CommandLine& cl);

} // namespace heist::content
