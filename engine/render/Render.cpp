/*
 * Hooks window events, the visuals step and frame drawing into three engine phases. RunVisuals
 * steps particle systems and then trails from the registry, working on copies of its lists.
 */
#include "engine/render/Render.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/detail/Registry.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
bool g_installed = false;
}

void Render::Install() {
    Engine::AddHook(FramePhase::Platform, "render.window", [] { Window::PollEvents(); });
    Engine::AddHook(FramePhase::Visuals, "render.visuals", [] { RunVisuals(); });
    Engine::AddHook(FramePhase::Render, "render.frame", [] { Renderer::RenderFrame(); });
    g_installed = true;
}

void Render::Uninstall() {
    // Hooks are found by phase and name, so these must match the ones in Install.
    Engine::RemoveHook(FramePhase::Platform, "render.window");
    Engine::RemoveHook(FramePhase::Visuals, "render.visuals");
    Engine::RemoveHook(FramePhase::Render, "render.frame");
    g_installed = false;
}

bool Render::IsInstalled() {
    return g_installed;
}

void Render::RunVisuals() {
    // Copies: a collision handler may create or destroy systems.
    auto systems = detail::Reg().ParticleSystems.Items();
    for (ParticleSystem* ps : systems) {
        if (!ps->IsActiveAndEnabled() || ps->IsDestroying() || ps->GetGameObject()->IsDestroying()) continue;
        // Each system picks its own clock, so one on unscaled time keeps moving at time scale 0.
        ps->Simulate(ps->Main.UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    // Copied after the particle loop, so it reflects trails that collision handlers added or
    // removed.
    auto trails = detail::Reg().Trails.Items();
    for (TrailRenderer* t : trails) {
        if (t->IsDestroying() || !t->GetGameObject() || t->GetGameObject()->IsDestroying()) continue;
        t->Simulate();
    }
}

void Render::ResetSettings() {
    RenderSettings::Reset();
    QualitySettings::Reset();
    // Also restarts the creation index, so systems created next repeat the same streams.
    ParticleSystem::ResetStreams(0);
}

} // namespace engine
