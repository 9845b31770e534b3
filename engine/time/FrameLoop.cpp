/*
 * Drives the frame: Step advances the clocks, then goes through the phases in a fixed order,
 * telling the observer, making the engine's own calls and last running the phase's hooks. Modules
 * register hooks by phase and name, and these outlive Reset. While paused, Step hands over to
 * Idle, which moves real time alone. Advance and StepFrames are loops over Step, and the state
 * behind the loop sits in one LoopState.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Hook {
    std::string Name;
    std::function<void()> Fn;
    int Order;
    // Breaks ties between equal orders; a larger number was added later.
    uint64_t Seq;
};

using HookList = std::vector<Hook>;

struct LoopState {
    // Copy-on-write, so a frame reads the lists without copying them and a
    // hook may add or remove hooks while its phase runs.
    std::array<std::shared_ptr<const HookList>, size_t(FramePhase::Count)> Hooks;
    std::vector<std::pair<std::string, std::function<void()>>> ResetHooks;
    std::function<void(FramePhase)> Observer;
    double Accumulator = 0;
    uint64_t HookSeq = 0;
};

// Built on first use, so a hook can be added even from another source's static initialiser.
LoopState& L() {
    static LoopState l;
    return l;
}

void RunHooks(FramePhase phase) {
    // Holding this pointer keeps the list alive if a hook replaces it. Such a change shows at the
    // next RunHooks for the phase, which for FixedStep may be the next step of the same frame.
    std::shared_ptr<const HookList> hooks = L().Hooks[size_t(phase)];
    if (!hooks) return;
    for (auto& h : *hooks) {
        // Caught per hook, so one that throws doesn't keep the rest from running.
        try {
            h.Fn();
        } catch (const std::exception& e) {
            Log::Error("{0} hook {1} threw: {2}", FramePhaseName(phase), h.Name, e.what());
        } catch (...) {
            Log::Error("{0} hook {1} threw", FramePhaseName(phase), h.Name);
        }
    }
}

void Begin(FramePhase phase) {
    if (L().Observer) L().Observer(phase);
}

} // namespace

const char* FramePhaseName(FramePhase phase) {
    // Indexed by the enum value, so the order must match FramePhase.
    static const char* names[] = {"Clock",      "Platform", "Queue",  "Start",      "FixedStep",
                                  "Pointer",    "Update",   "Tweens", "Routines",   "Animation",
                                  "LateUpdate", "Visuals",  "Render", "EndOfFrame", "Destroy"};
    return phase < FramePhase::Count ? names[size_t(phase)] : "?";
}

void Engine::Idle(double rawDelta) {
    // Written as a negated >= so that NaN is caught too; it counts as no time passed.
    if (!(rawDelta >= 0) || !std::isfinite(rawDelta)) rawDelta = 0;
    Time::_realtime += rawDelta;
}

void Engine::Step(double rawDelta) {
    // Read once per call, so a pause set during a frame lets that frame finish and takes effect at
    // the next Step.
    if (_paused) {
        Idle(rawDelta);
        return;
    }
    if (!(rawDelta >= 0) || !std::isfinite(rawDelta)) rawDelta = 0;
    auto& l = L();

    Begin(FramePhase::Clock);
    // Only the deltas and scaled time are clamped. A 1 s stall with the default maximum and scale
    // adds 1/3 s to _time but a full second to _unscaledTime and _realtime.
    double unscaled = std::min(rawDelta, Time::_maxDelta);
    Time::_unscaledDelta = unscaled;
    Time::_delta = unscaled * Time::_timeScale;
    Time::_time += Time::_delta;
    Time::_unscaledTime += rawDelta;
    Time::_realtime += rawDelta;
    ++Time::_frameCount;
    RunHooks(FramePhase::Clock);

    Begin(FramePhase::Platform);
    RunHooks(FramePhase::Platform);

    Begin(FramePhase::Queue);
    MainThreadQueue::Drain();
    RunHooks(FramePhase::Queue);

    Begin(FramePhase::Start);
    World::RunStarts();
    RunHooks(FramePhase::Start);

    Begin(FramePhase::FixedStep);
    {
        // Read once, so the step count and size hold for the whole frame even if a step changes
        // the setting.
        double fixed = Time::_fixedDelta;
        l.Accumulator += Time::_delta;
        // The most steps one frame may run: with the defaults, ceil(16.67) = 17. The 1e-9 keeps an
        // exact ratio from rounding up to one more.
        int maxSteps = int(std::ceil(Time::_maxDelta / fixed - 1e-9));
        // A small tolerance so binary-inexact steps (0.02) are not lost to rounding.
        int steps = int(std::floor(l.Accumulator / fixed + 1e-9));
        // Reached for instance with TimeScale 2: a clamped 1/3 s frame adds 2/3 s, or 33 steps of
        // 0.02, and only 17 run.
        if (steps > maxSteps) {
            steps = maxSteps;
            l.Accumulator = 0; // the excess is dropped
        } else {
            // The remainder carries over: at 1/64 s frames and 0.02 steps, the first frame runs
            // none, the second has 0.03125, runs one and keeps 0.01125. The max absorbs a tiny
            // negative left by the tolerance.
            l.Accumulator = std::max(0.0, l.Accumulator - steps * fixed);
        }
        for (int i = 0; i < steps; ++i) {
            // Advanced before the callbacks, so a step sees the time at its own end; _inFixed
            // makes Time answer with the fixed clock meanwhile.
            Time::_fixedTime += fixed;
            Time::_inFixed = true;
            World::RunFixedUpdate();
            RunHooks(FramePhase::FixedStep);
            Time::_inFixed = false;
        }
    }

    Begin(FramePhase::Pointer);
    RunHooks(FramePhase::Pointer);

    Begin(FramePhase::Update);
    World::RunUpdate();
    RunHooks(FramePhase::Update);

    Begin(FramePhase::Tweens);
    RunHooks(FramePhase::Tweens);

    Begin(FramePhase::Routines);
    RunHooks(FramePhase::Routines);

    Begin(FramePhase::Animation);
    RunHooks(FramePhase::Animation);

    Begin(FramePhase::LateUpdate);
    World::RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);

    Begin(FramePhase::Visuals);
    RunHooks(FramePhase::Visuals);

    Begin(FramePhase::Render);
    RunHooks(FramePhase::Render);

    Begin(FramePhase::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);

    Begin(FramePhase::Destroy);
    World::RunDestroys();
    SceneManager::RunPendingLoad();
    // Last, so these hooks run after the destroys and any scene load.
    RunHooks(FramePhase::Destroy);
}

void Engine::Advance(double seconds, double dt) {
    // Without a positive step, `done` would never reach `seconds`.
    if (!(dt > 0)) return;
    double done = 0;
    // The tolerance keeps a rounding remainder from costing an extra, near-empty frame.
    // Advance(0.05, 0.02) steps 0.02, 0.02 and 0.01.
    while (done + 1e-12 < seconds) {
        double step = std::min(dt, seconds - done);
        Step(step);
        done += step;
    }
}

void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Engine::AddHook(FramePhase phase, std::string name, std::function<void()> fn, int order) {
    auto& slot = L().Hooks[size_t(phase)];
    // Edits a copy and swaps it in, since RunHooks may be walking the current list.
    auto list = slot ? std::make_shared<HookList>(*slot) : std::make_shared<HookList>();
    std::erase_if(*list, [&](const Hook& h) { return h.Name == name; });
    // A replacement gets a new Seq, so it moves behind the other hooks of its order.
    list->push_back(Hook{std::move(name), std::move(fn), order, ++L().HookSeq});
    std::stable_sort(list->begin(), list->end(), [](const Hook& a, const Hook& b) {
        return a.Order != b.Order ? a.Order < b.Order : a.Seq < b.Seq;
    });
    slot = std::move(list);
}

void Engine::RemoveHook(FramePhase phase, const std::string& name) {
    auto& slot = L().Hooks[size_t(phase)];
    if (!slot) return;
    auto list = std::make_shared<HookList>(*slot);
    std::erase_if(*list, [&](const Hook& h) { return h.Name == name; });
    slot = std::move(list);
}

void Engine::AddResetHook(std::string name, std::function<void()> fn) {
    auto& hooks = L().ResetHooks;
    // Replacing a name also moves it to the end of the running order.
    std::erase_if(hooks, [&](auto& h) { return h.first == name; });
    hooks.emplace_back(std::move(name), std::move(fn));
}

void Engine::SetPhaseObserver(std::function<void(FramePhase)> observer) {
    L().Observer = std::move(observer);
}

void Engine::Reset() {
    // Modules drop what they hold for objects first (routine frames, tweens),
    // while those objects still exist.
    for (auto& [name, fn] : L().ResetHooks) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("reset hook {0} threw: {1}", name, e.what());
        } catch (...) {
            Log::Error("reset hook {0} threw", name);
        }
    }
    World::Reset();
    SceneManager::ClearPendingLoad();
    MainThreadQueue::Clear();
    // Hooks, ResetHooks and HookSeq are left alone, so modules needn't register again; the
    // observer is dropped.
    L().Accumulator = 0;
    L().Observer = nullptr;
    // From here the clock and its settings return to the initial values in Time.h, so changed
    // scales and step sizes don't survive a reset.
    Time::_delta = Time::_unscaledDelta = Time::_time = Time::_unscaledTime = Time::_realtime = 0;
    Time::_fixedDelta = 0.02;
    Time::_fixedTime = 0;
    Time::_timeScale = 1;
    Time::_maxDelta = 1.0 / 3.0;
    Time::_frameCount = 0;
    Time::_inFixed = false;
    _quitRequested = false;
    _paused = false;
}

} // namespace engine
