// CollectGarbage: one fixed step of the swept floor with 50 and 200 loose
// loot bodies, every one in the magnet's pull list and pulled by the shared
// force law (on one step in three, as in play), with the broom gliding
// among them (goal: under 0.5 ms at 200); and a playing frame of the room, its sweeper at work, headless
// and rendered offscreen at 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/CollectGarbage/CollectGarbageTemplates.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "minigames/CollectGarbage/Collectibles.h"
#include "minigames/CollectGarbage/PullList.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::Collectibles;

void LootFixedStep(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Host::InstallModules();
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -10.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    GameObject* broom = GameObject::Create("Broom");
    broom->GetTransform()->SetPosition({0, -10, -12});
    auto* body = broom->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    broom->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 0.5f, 0.4f});
    CollectGarbage::PullList list;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Loot");
        go->GetTransform()->SetPosition({float(i % 20) * 1.2f - 12, -9.7f, float(i / 20) * 1.2f - 6});
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* loot = go->AddComponent<engine::Rigidbody>();
        loot->SetDrag(1.2f);
        auto* item = go->AddComponent<Collectibles>();
        item->Initialize();
        list.push_back(item);
    }
    CollectGarbage::MagnetSettings magnet{16, 0.75f, 1.9f, true, false};
    for (int i = 0; i < 20; ++i)
        engine::Physics::Simulate(0.02f);
    float angle = 0;
    int step = 0;
    for (auto _ : state) {
        // The magnet circles over the floor: the loot follows it, awake and
        // jostling. As in play it pulls on one step in three.
        angle += 0.02f;
        body->SetVelocity({std::cos(angle) * 3.0f, 0, -std::sin(angle) * 3.0f});
        Vector3 at(std::sin(angle) * 6.0f, -10, std::cos(angle) * 6.0f);
        if (++step % CollectGarbage::PullFrameInterval == 0)
            CollectGarbage::WalkPullList(list, magnet, at, false);
        engine::Physics::Simulate(0.02f);
    }
    state.counters["bodies"] = double(count);
    engine::Engine::Reset();
}

void BM_CollectGarbageFixedStepLoot(benchmark::State& state) {
    LootFixedStep(state);
}
BENCHMARK(BM_CollectGarbageFixedStepLoot)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

bool Ended(GameMechBehaviours::MiniGames::MiniGameManager& game) {
    auto* sweep = dynamic_cast<CollectGarbage::CollectLeavesMiniGameManager*>(&game);
    return !sweep || sweep->IsGameFinished() || sweep->IsFinished();
}

void BM_CollectGarbageFrameHeadless(benchmark::State& state) {
    heist::bench::PlayScriptedFrames(state, engine::RenderBackend::Null,
                                     heist::content::collectgarbage::MiniGameTemplateName, Ended);
}
void BM_CollectGarbageFrameOffscreen720x1280(benchmark::State& state) {
    heist::bench::PlayScriptedFrames(state, engine::RenderBackend::Offscreen,
                                     heist::content::collectgarbage::MiniGameTemplateName, Ended);
}
BENCHMARK(BM_CollectGarbageFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectGarbageFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
