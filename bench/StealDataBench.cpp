// StealData and StealDiamonds: one playing frame of level 1 (the winning
// script holding and letting go, the owner turning, bars filling or diamonds
// flying, the level restarting whenever it ends) headless and offscreen at
// 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/StealData/StealDataTemplates.h"
#include "minigames/StealData/StealData_Minigame.h"

namespace {

namespace SD = heist::content::stealdata;

void Frames(benchmark::State& state, engine::RenderBackend backend, const char* templateName) {
    heist::bench::PlayScriptedFrames(state, backend, templateName, [](heist::bench::MiniGameManager& game) {
        auto* steal = dynamic_cast<StealData_Minigame*>(&game);
        return !steal || steal->HasOutcome();
    });
}

void BM_StealDataFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null, SD::DataTemplateName);
}
void BM_StealDataFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen, SD::DataTemplateName);
}
void BM_StealDiamondsFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null, SD::DiamondsTemplateName);
}
void BM_StealDiamondsFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen, SD::DiamondsTemplateName);
}

BENCHMARK(BM_StealDataFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StealDataFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StealDiamondsFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StealDiamondsFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
