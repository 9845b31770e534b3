// CollectUnnoticed: one playing frame of level 1 (the winning script lifting
// goods into the bag while the owner looks away, bagged items falling as
// bodies, the level restarting whenever it ends) headless and offscreen at
// 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedTemplates.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

namespace {

namespace CU = heist::content::collectunnoticed;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, CU::TemplateName,
                                     [](heist::bench::MiniGameManager& game) {
                                         auto* shop = dynamic_cast<CollectUnnoticed_Minigame*>(&game);
                                         return !shop || shop->HasOutcome();
                                     });
}

void BM_CollectUnnoticedFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_CollectUnnoticedFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_CollectUnnoticedFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectUnnoticedFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
