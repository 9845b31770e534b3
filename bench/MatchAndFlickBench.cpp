// MatchAndFlick: one playing frame (the winning script dragging and
// flicking, matches flying along the path, barrels going up, the range
// built again whenever the game is decided) headless and offscreen at
// 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/MatchAndFlick/MatchAndFlickTemplates.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"

namespace {

namespace MF = MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts;
namespace MFC = heist::content::matchandflick;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(
        state, backend, MFC::MiniGameTemplateName, [](heist::bench::MiniGameManager& game) {
            auto* flick = dynamic_cast<MF::MatchAndFlickMinigameManager*>(&game);
            return !flick || !flick->Controller() || flick->Controller()->IsOver();
        });
}

void BM_MatchAndFlickFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_MatchAndFlickFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_MatchAndFlickFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchAndFlickFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
