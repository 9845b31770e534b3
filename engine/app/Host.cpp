#include "engine/app/Host.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/extras/Painting.h"
#include "engine/extras/PhysicsQueries.h"
#include "engine/input/Input.h"
#include "engine/input/Journal.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/net/File.h"
#include "engine/net/Http.h"
#include "engine/net/WorkerJournal.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/UISystem.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
namespace {
HostOptions g_options;
bool g_running = false;
Subscription g_minimized, g_focus;
// Window events a recording keeps; those that come while no frame runs (a
// restore, in the paused loop) go with the next frame.
constexpr const char* HostEventKind = "host";
bool g_inFrame = false;
std::vector<std::string> g_unrecorded;

const char* EventName(HostEvent event) {
    switch (event) {
    case HostEvent::Minimized:
        return "minimized";
    case HostEvent::Restored:
        return "restored";
    case HostEvent::FocusLost:
        return "focus-lost";
    case HostEvent::FocusGained:
        return "focus-gained";
    }
    return "?";
}

std::optional<HostEvent> ParseEvent(const std::string& name) {
    for (HostEvent e :
         {HostEvent::Minimized, HostEvent::Restored, HostEvent::FocusLost, HostEvent::FocusGained})
        if (name == EventName(e)) return e;
    return std::nullopt;
}

void Apply(HostEvent event) {
    switch (event) {
    case HostEvent::Minimized:
        Application::InjectPause(true);
        break;
    case HostEvent::Restored:
        Application::InjectPause(false);
        break;
    case HostEvent::FocusLost:
        Application::InjectFocus(false);
        break;
    case HostEvent::FocusGained:
        Application::InjectFocus(true);
        break;
    }
}

// Replaying: the recorded events of this frame, with their callbacks and
// saves. The journal holds only frames that ran, so a replay never stops.
void ReplayEvents() {
    if (!Journal::IsReplaying()) return;
    for (auto& [kind, payload] : Journal::ReplayExtras()) {
        if (kind != HostEventKind) continue;
        if (auto event = ParseEvent(payload))
            Apply(*event);
        else
            Log::Error("replay: unknown window event \"{0}\"", payload);
    }
    Engine::SetPaused(false);
}

std::chrono::system_clock::time_point SteppedBase(const HostOptions& options) {
    if (options.UtcBaseUnixSeconds < 0) return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point(std::chrono::seconds(options.UtcBaseUnixSeconds));
}
} // namespace

void Host::HandleEvent(HostEvent event) {
    // A replay has its window events from the journal only.
    if (Journal::IsReplaying()) return;
    if (Journal::IsRecording()) {
        if (g_inFrame)
            Journal::RecordExtra(HostEventKind, EventName(event));
        else
            g_unrecorded.emplace_back(EventName(event));
    }
    Apply(event);
}

void Host::InstallModules() {
    Routines::Install();
    Tween::Install();
    Input::Install();
    Physics2D::Install();
    Physics::Install();
    ui::UISystem::Install();
    Animator::Install();
    Painting::Install();
    Journal::Install();
    Render::Install();
    // The pointer event system reaches 3D and 2D colliders through physics (triggers too),
    // and particles collide with the solid 3D ones.
    PhysicsQueries::Install();
    Journal::SetStateHash([] { return Store::StateHash(); });
    // Worker results go in the journal; a replay feeds them back instead of doing the work.
    WorkerJournal::SetRecorder([](const std::string& kind, const std::string& payload) {
        if (Journal::IsRecording()) Journal::RecordExtra(kind, payload);
    });
    WorkerJournal::SetReplaying([] { return Journal::IsReplaying(); });
    Engine::AddHook(
        FramePhase::Queue, "net.replay",
        [] {
            if (!Journal::IsReplaying()) return;
            for (auto& [kind, payload] : Journal::ReplayExtras())
                if (kind == WorkerJournal::HttpKind || kind == WorkerJournal::FileKind)
                    WorkerJournal::Feed(kind, payload);
        },
        -100);
    if (!g_minimized.IsValid())
        g_minimized = Window::Minimized.Attach(
            [](bool minimized) { HandleEvent(minimized ? HostEvent::Minimized : HostEvent::Restored); });
    if (!g_focus.IsValid())
        g_focus = Window::FocusChanged.Attach(
            [](bool focused) { HandleEvent(focused ? HostEvent::FocusGained : HostEvent::FocusLost); });
    // Just after the journal opens the frame.
    Engine::AddHook(
        FramePhase::Clock, "host.events",
        [] {
            if (Journal::IsRecording())
                for (auto& name : g_unrecorded)
                    Journal::RecordExtra(HostEventKind, name);
            g_unrecorded.clear();
        },
        -900);
    Engine::AddHook(
        FramePhase::Platform, "host.replayEvents", [] { ReplayEvents(); }, -100);
    Engine::AddHook(
        FramePhase::Destroy, "store", [] { Store::CommitFrame(); }, 100);
}

bool Host::Start(const HostOptions& options) {
    g_options = options;
    Application::Reset();
    if (!options.DataDir.empty()) Application::SetPersistentDataPath(options.DataDir);
    if (options.Offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    if (!options.DeepLink.empty()) Application::InjectDeepLink(options.DeepLink);

    std::error_code ec;
    std::filesystem::path data(Application::PersistentDataPath());
    if (options.Store == StoreKind::File || options.LogToFile) {
        std::filesystem::create_directories(data, ec);
        if (ec) {
            Log::Error("data folder {0} could not be created: {1}", data.string(), ec.message());
            return false;
        }
    }
    if (options.LogToFile) Log::SetFile((data / "heist.log").string());

    if (options.Store == StoreKind::File)
        Store::OpenFile(data / "heist.db");
    else
        Store::OpenMemory();

    if (options.Clock == ClockKind::Stepped)
        Clock::SetUtcNow(SteppedBase(options));
    else
        Clock::UseSystemClock();
    Random::InitState(options.Seed);
    ParticleSystem::ResetStreams(options.Seed);

    RenderBackend backend = ParseRenderBackend(options.RenderBackend).value_or(RenderBackend::Null);
    RenderResult rendered = Renderer::Initialize(backend, options.Width, options.Height);
    if (!rendered && backend == RenderBackend::Window) {
        // No display: play on headless rather than not at all.
        Log::Warning("no window ({0}): running headless", rendered.Error);
        g_options.RenderBackend = "null";
        g_options.Clock = ClockKind::Stepped;
        Clock::SetUtcNow(SteppedBase(options));
        rendered = Renderer::Initialize(RenderBackend::Null, options.Width, options.Height);
    }
    if (!rendered) {
        Log::Error("the {0} renderer could not start: {1}", g_options.RenderBackend, rendered.Error);
        return false;
    }

    InstallModules();
    g_running = true;
    return true;
}

int64_t Host::Run(int64_t maxFrames, const std::function<void()>& afterFrame) {
    using clock = std::chrono::steady_clock;
    int64_t frames = 0;
    auto last = clock::now();
    while (!Engine::QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        double dt = g_options.SteppedDelta;
        if (g_options.Clock == ClockKind::Real) {
            // Pace to the target frame rate; vsync (when a window has it) paces too.
            int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            auto due =
                last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
            auto now = clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        } else if (Http::PendingCount() > 0 && !Journal::IsReplaying()) {
            // The stepped clock would run a real-time deadline out in a few
            // milliseconds: while a request is out, frames take real time.
            std::this_thread::sleep_for(std::chrono::duration<double>(dt));
        }
        if (Engine::IsPaused()) {
            // In the background: no frame, only the window's events (a restore ends it).
            Window::PollEvents();
            Engine::Idle(dt);
            ++frames;
            continue;
        }
        g_inFrame = true;
        Engine::Step(Journal::FrameDelta(dt));
        g_inFrame = false;
        ++frames;
        // The last replayed frame is seen too: a driver may end the run on it, as it did when recorded.
        if (afterFrame) afterFrame();
        if (Journal::IsReplaying() && Journal::ReplayFinished()) break;
    }
    return frames;
}

void Host::Stop() {
    if (!g_running) return;
    g_running = false;
    Application::RunQuitSequence();
    Renderer::Shutdown();
    Log::SetFile("");
}

const HostOptions& Host::Options() {
    return g_options;
}
bool Host::IsRunning() {
    return g_running;
}

} // namespace engine
