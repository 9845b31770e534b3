// One PhonePassword frame while the phone is being unlocked: its scripted
// player drawing the pattern (forwards, then backwards the next run) and
// tapping the PIN, the play started again whenever it ends; headless (null renderer, as `heist --headless`
// runs) and rendered offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/PhonePassword/PhonePasswordScriptedPlayer.h"
#include "content/minigames/PhonePassword/PhonePasswordTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;
namespace PPC = heist::content::phonepassword;

// Both benchmarks share PlayingFrames, which sets up the engine, loads the scene made by
// BuildScene and then times one player action plus one engine step of this length per iteration. A
// finished play is replaced by loading the scene again with the timer paused. The drawing
// direction is kept outside the player, so it can alternate from one play to the next.
constexpr double FrameDelta = 1.0 / 60.0;

// Points at the phone of the scene loaded last; BuildScene sets it and the loop reads it again
// every iteration.
engine::Ref<PP::PhonePasswordMinigameManager> g_phone;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(PPC::MiniGameTemplateName));
    // Null means that the template gave no root or no manager, which PlayingFrames reports as a
    // skipped benchmark.
    g_phone = root ? root->GetComponent<PP::PhonePasswordMinigameManager>() : nullptr;
    if (!g_phone) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_phone.Get();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    // A renderer that can't start, for example for want of an offscreen context, skips the
    // benchmark with its own message.
    if (!r.Ok) {
        state.SkipWithError(r.Error.c_str());
        return;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("PhonePasswordBench", BuildScene);
    engine::SceneManager::LoadSceneNow("PhonePasswordBench");
    if (!g_phone) {
        state.SkipWithError("the PhonePassword template did not build");
        return;
    }
    std::unique_ptr<PPC::PhonePasswordScriptedPlayer> player;
    uint64_t instance = 0;
    // Lives outside the loop because each player is destroyed with its play and couldn't remember
    // the direction.
    bool backward = false;
    for (auto _ : state) {
        auto* phone = g_phone.Get();
        if (!phone || phone->IsFinished()) {
            state.PauseTiming();
            // Dropped ahead of the load, since it was made from the phone that is going away.
            player.reset();
            engine::SceneManager::LoadSceneNow("PhonePasswordBench");
            state.ResumeTiming();
            continue;
        }
        // Only a newly built phone has a different id, so the direction flips once per play and
        // not once per frame.
        if (phone->InstanceId() != instance) {
            instance = phone->InstanceId();
            player = std::make_unique<PPC::PhonePasswordScriptedPlayer>(*phone, backward);
            // The first play is drawn forwards (false), the second backwards (true), the third
            // forwards again.
            backward = !backward;
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    // The global would otherwise still refer to the phone while the engine is being reset.
    g_phone.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_PhonePasswordFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_PhonePasswordFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_PhonePasswordFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhonePasswordFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
