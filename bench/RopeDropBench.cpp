// One RopeDrop frame while it plays: the scripted player holds and lifts
// as the first level's script says, the thief swings down the wall on his
// simulated rope, and the scene starts again whenever the level ends.
// Headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/RopeDrop/RopeDropTemplates.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"

namespace {

namespace RDC = heist::content::ropedrop;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, RDC::MiniGameTemplateName,
                                     [](heist::bench::MiniGameManager& game) { return game.IsFinished(); });
}

void BM_RopeDropFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_RopeDropFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_RopeDropFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeDropFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
