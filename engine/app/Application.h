#pragma once
// The process as the game sees it: pause and focus, quit, reachability,
// build info, data folders, links out and deep links in. Nothing here probes
// the machine: reachability and the platform are configured, links out are
// only recorded and logged (never handed to a shell).
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

class Application {
public:
    // Minimise and restore: first every active component's OnApplicationPause, then this.
    static inline Event<bool> PauseChanged;
    static inline Event<bool> FocusChanged;
    static inline Event<std::string> DeepLinkActivated;

    static void InjectPause(bool paused);
    static void InjectFocus(bool focused);
    static bool IsPaused();

    // Ends the run after the current frame: OnApplicationQuit, the store drain,
    // HTTP cancellation, then scene teardown.
    static void Quit();
    static bool IsQuitting();
    // The host runs this once the frame has ended.
    static void RunQuitSequence();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability r);

    static std::string Version();
    static std::string Identifier();
    static std::string BuildNumber();
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform p);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    static std::string AbsoluteURL();
    // Sets AbsoluteURL and raises DeepLinkActivated.
    static void InjectDeepLink(const std::string& url);

    // Back to defaults (tests).
    static void Reset();
};

} // namespace engine
