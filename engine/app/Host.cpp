#include "engine/app/Host.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine {
namespace {
HostOptions g_options;
bool g_running = false;
} // namespace

void Host::InstallModules() {
    Routines::Install();
    Tween::Install();
    Engine::AddHook(FramePhase::Destroy, "store", [] { Store::CommitFrame(); }, 100);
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

    if (options.Store == StoreKind::File) Store::OpenFile(data / "heist.db");
    else Store::OpenMemory();

    if (options.Clock == ClockKind::Stepped) Clock::SetUtcNow(std::chrono::system_clock::now());
    else Clock::UseSystemClock();
    Random::InitState(options.Seed);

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
            auto due = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
            auto now = clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        Engine::Step(dt);
        ++frames;
        if (afterFrame) afterFrame();
    }
    return frames;
}

void Host::Stop() {
    if (!g_running) return;
    g_running = false;
    Application::RunQuitSequence();
    Log::SetFile("");
}

const HostOptions& Host::Options() { return g_options; }
bool Host::IsRunning() { return g_running; }

} // namespace engine
