// A LitterBox frame while the box is cleaned: its scripted player at work,
// the box built again whenever it ends; headless and rendered offscreen at
// 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/LitterBox/LitterBoxTemplates.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"

namespace {

namespace LB = MiniGame::LitterBox_Minigame::LitterBox_Scripts;

bool Ended(GameMechBehaviours::MiniGames::MiniGameManager& game) {
    auto* box = dynamic_cast<LB::LitterBoxMinigameManager*>(&game);
    return !box || box->IsGameFinished() || box->IsFinished();
}

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::content::RegisterAll();
    heist::bench::PlayScriptedFrames(state, backend, heist::content::litterbox::MiniGameTemplateName, Ended);
}

void BM_LitterBoxFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_LitterBoxFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}
BENCHMARK(BM_LitterBoxFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LitterBoxFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
