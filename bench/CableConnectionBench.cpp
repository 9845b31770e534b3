// One CableConnection frame while it plays: the van level rubbed open and
// its cables joined by the scripted finger, the camera flying between the
// parts, the scene starting again whenever the level ends. Headless and
// offscreen at 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/CableConnection/CableConnectionTemplates.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"

namespace {

namespace CCC = heist::content::cableconnection;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, CCC::MiniGameTemplateName,
                                     [](heist::bench::MiniGameManager& game) { return game.IsFinished(); });
}

void BM_CableConnectionFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_CableConnectionFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_CableConnectionFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CableConnectionFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
