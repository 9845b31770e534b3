// HouseRobbery: one playing frame of the living room (the camera walking in,
// the winning script tapping loot, the bar and the clips at work, the room
// restarting whenever it ends) headless and offscreen at 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/HouseRobbery/HouseRobberyTemplates.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"

namespace {

namespace HRC = heist::content::houserobbery;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, HRC::TemplateName,
                                     [](heist::bench::MiniGameManager& game) { return game.IsFinished(); });
}

void BM_HouseRobberyFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_HouseRobberyFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_HouseRobberyFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HouseRobberyFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
