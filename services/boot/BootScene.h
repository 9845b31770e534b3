#pragma once
// The boot scene: the SDK initializer on one root, and under a second root
// (kept across scene loads) the SDK's main object and remote configuration.
// The app registers it once after Host::Start and loads it first:
//   heist::services::RegisterBootScene({.MainSceneName = ..., .RemoteConfigSource = cl.RemoteConfig,
//                                       .ExitOnFirstLevel = cl.ExitOnFirstLevel});
//   engine::SceneManager::LoadSceneNow(heist::services::BootSceneName);
#include <string>
#include <string_view>

namespace heist::services {

inline constexpr std::string_view BootSceneName = "Boot";
// The environment variable naming a remote-configuration address when no flag does.
inline constexpr std::string_view RemoteConfigEnvironmentVariable = "HEIST_REMOTE_CONFIG";
// The bundled configuration, below the content folder.
inline constexpr std::string_view BundledRemoteConfigFile = "config/RemoteConfig.json";
// Pages the web view may load, below the content folder.
inline constexpr std::string_view StreamingAssetsFolder = "streaming";

struct BootOptions {
    std::string MainSceneName = "Main";
    // An http:// or https:// address; empty: the environment variable, else the bundled file.
    std::string RemoteConfigSource;
    // Quit right after the first minigame's first frame (start-up timing).
    bool ExitOnFirstLevel = false;
};

void RegisterBootScene(const BootOptions& options = {});

// Where remote configuration fetches from: the flag's address, else the
// environment variable's (an http(s) address or a readable file; anything
// else is logged and ignored), else the bundled file.
std::string ResolveRemoteConfigSource(const std::string& flagValue);
std::string BundledRemoteConfigPath();

} // namespace heist::services
