/*
 * Holds the process-wide state in one static object and turns outside happenings into callbacks.
 * The Inject functions take a pause, a focus change or a link from the host, call the live
 * components where the change concerns them, then raise the matching event. Quitting has two
 * steps: Quit only marks the request, and RunQuitSequence does the shutdown once the frame loop
 * has ended.
 */
#include "engine/app/Application.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "engine/net/Http.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"

#include <cstdlib>

#ifndef HEIST_VERSION
#define HEIST_VERSION "0.0.0"
#endif
#ifndef HEIST_BUILD_NUMBER
#define HEIST_BUILD_NUMBER "0"
#endif

namespace engine {
namespace {

// A variable that is set but empty counts as unset. With neither variable the result is relative,
// so it depends on the working directory.
std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/heist";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/heist";
    return "heist-data";
}

struct AppState {
    bool Paused = false;
    bool Quitting = false;
    NetworkReachability Reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform Platform = RuntimePlatform::Android;
    int TargetFrameRate = 60;
    std::string DataPath = DefaultDataPath();
    std::string StreamingAssets = "content/streaming";
    std::vector<std::string> Opened;
    std::string AbsoluteUrl;
};

// Built on first use, so the environment is read then and not at program start.
AppState& A() {
    static AppState a;
    return a;
}

} // namespace

// A repeated value returns early, so callbacks and the save run once per real change. InjectFocus
// has no such check.
void Application::InjectPause(bool paused) {
    if (A().Paused == paused) return;
    A().Paused = paused;
    // Frames stop while in the background; they run again from the resume.
    Engine::SetPaused(paused);
    World::Broadcast([paused](Component& c) {
        World::SafeCall(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
    });
    // Raised before the save below, so what components and listeners write to the store on a pause
    // is included.
    PauseChanged.Raise(paused);
    // Going to the background is when a phone may kill us: make the store durable.
    if (paused) Store::Save();
}

void Application::InjectFocus(bool focused) {
    World::Broadcast([focused](Component& c) {
        World::SafeCall(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
    FocusChanged.Raise(focused);
}

bool Application::IsPaused() {
    return A().Paused;
}

void Application::Quit() {
    A().Quitting = true;
    Engine::RequestQuit();
}

bool Application::IsQuitting() {
    return A().Quitting;
}

// Sets the flag again because a run can also end without Quit, for example at its frame limit.
// Components hear of the quit first, while the store is still open for their last writes.
void Application::RunQuitSequence() {
    A().Quitting = true;
    World::Broadcast(
        [](Component& c) { World::SafeCall(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    Store::Shutdown();
    Http::CancelAll();
    File::CancelAll();
    Engine::Reset();
}

NetworkReachability Application::InternetReachability() {
    return A().Reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    A().Reachability = r;
}

std::string Application::Version() {
    return HEIST_VERSION;
}
std::string Application::Identifier() {
    return "com.heist.game";
}
std::string Application::BuildNumber() {
    return HEIST_BUILD_NUMBER;
}
RuntimePlatform Application::Platform() {
    return A().Platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    A().Platform = p;
}
int Application::TargetFrameRate() {
    return A().TargetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().TargetFrameRate = fps;
}

std::string Application::PersistentDataPath() {
    return A().DataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    A().DataPath = std::move(path);
}
std::string Application::StreamingAssetsPath() {
    return A().StreamingAssets;
}
void Application::SetStreamingAssetsPath(std::string path) {
    A().StreamingAssets = std::move(path);
}

void Application::OpenURL(const std::string& url) {
    A().Opened.push_back(url);
    Log::Info("OpenURL: {0}", url);
}

const std::vector<std::string>& Application::OpenedURLs() {
    return A().Opened;
}

std::string Application::AbsoluteURL() {
    return A().AbsoluteUrl;
}

// The link is stored before the event, so a listener that reads AbsoluteURL sees the new one.
void Application::InjectDeepLink(const std::string& url) {
    A().AbsoluteUrl = url;
    DeepLinkActivated.Raise(url);
}

void Application::Reset() {
    A() = AppState{};
    // The engine keeps its own pause flag. Left set, it would stay paused, since
    // InjectPause(false) returns early once Paused is false.
    Engine::SetPaused(false);
}

} // namespace engine
