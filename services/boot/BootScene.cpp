/*
 * Prepares everything the boot scene needs and registers the function that builds it. Component
 * types and the streaming folder are set up at registration, while the configuration source is
 * resolved inside the builder, just before the objects are created. The builder then makes the
 * initializer's object and a separate root holding the main object, remote configuration and pixel
 * view, and links the last two into the main object.
 */
#include "services/boot/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/extras/WebView.h"
#include "engine/log/Log.h"
#include "sdks/firebase/RemoteConfig.h"
#include "services/Quillgate.h"
#include "services/boot/BehaviourStartTracker.h"
#include "services/boot/ContentPath.h"
#include "services/boot/DestroyAfterMainSceneLoad.h"
#include "services/boot/FirstLevelExit.h"
#include "services/boot/QuillgateInitializer.h"
#include "services/pixel/PixelWebView.h"
#include "services/remote_config/RCManager.h"

#include <cstdlib>
#include <filesystem>

namespace heist::services {
namespace {

bool IsHttp(std::string_view s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

void RegisterTypes() {
    using namespace Tesselark::Quillgate;
    // The main object wakes first: the initializer's creation already asks for it.
    engine::TypeRegistry::Register<Quillgate>("Tesselark.Quillgate.Quillgate").Order(-100);
    // The order of -90 places it behind the main object's -100.
    engine::TypeRegistry::Register<ABTRConfig::RCManager>("ABTRConfig.RCManager").Order(-90);
    engine::TypeRegistry::Register<QuillgateModule::Scripts::QuillgateInitializer>(
        "QuillgateModule.Scripts.QuillgateInitializer");
    engine::TypeRegistry::Register<Scripts::BehaviourStartTracker>(
        "Tesselark.Quillgate.Scripts.BehaviourStartTracker");
    engine::TypeRegistry::Register<Scripts::DestroyAfterMainSceneLoad>(
        "Tesselark.Quillgate.Scripts.DestroyAfterMainSceneLoad");
    engine::TypeRegistry::Register<::PixelWebView>("PixelWebView");
}

// The streaming assets are the content folder's streaming/, wherever the
// content is found; a missing page then shows as the pixel's read error.
void UseStreamingAssetsOfContent() {
    std::string page = std::string(StreamingAssetsFolder) + "/" + PixelWebView::PageName;
    // The page is looked up only to locate its folder: for a page x.html found at
    // /app/content/streaming/x.html, the path set is /app/content/streaming.
    if (auto found = FindContentFile(page))
        engine::WebView::SetStreamingAssetsPath(std::filesystem::path(*found).parent_path().string());
}

} // namespace

std::string BundledRemoteConfigPath() {
    if (auto found = FindContentFile(BundledRemoteConfigFile)) return *found;
    // With no file found, a path relative to the working folder is still returned, so callers get
    // a non-empty source either way.
    return (std::filesystem::path("content") / BundledRemoteConfigFile).string();
}

std::string ResolveRemoteConfigSource(const std::string& flagValue) {
    // A flag value is taken as it stands, without the address or file test applied to the
    // environment variable.
    if (!flagValue.empty()) return flagValue;
    // A variable that is set but empty counts as unset and gives no warning.
    if (const char* env = std::getenv(std::string(RemoteConfigEnvironmentVariable).c_str()); env && *env) {
        std::string value = env;
        std::error_code ec;
        // The error code overload keeps a failed file lookup from throwing; the value then falls
        // through to the warning and the bundled file.
        if (IsHttp(value) || std::filesystem::is_regular_file(value, ec)) return value;
        engine::Log::Warning(
            "{0} is neither an http(s) address nor a readable file; using the bundled configuration",
            RemoteConfigEnvironmentVariable);
    }
    return BundledRemoteConfigPath();
}

void RegisterBootScene(const BootOptions& options) {
    RegisterTypes();
    UseStreamingAssetsOfContent();
    // The options are captured by value, because the builder can run after the caller's struct is
    // gone.
    engine::SceneManager::RegisterScene(std::string(BootSceneName), [options] {
        using namespace Tesselark::Quillgate;
        // Set before any component below exists, so whatever they fetch already uses this source.
        heist::sdk::firebase::RemoteConfig::DefaultInstance().SetSource(
            ResolveRemoteConfigSource(options.RemoteConfigSource));

        engine::GameObject* boot = engine::GameObject::Create("QuillgateInitializer");
        auto* initializer = boot->AddComponent<QuillgateModule::Scripts::QuillgateInitializer>();
        initializer->_mainSceneName = options.MainSceneName;
        if (options.ExitOnFirstLevel) boot->AddComponent<FirstLevelExit>();

        engine::GameObject* root = engine::GameObject::Create("QuillgateRoot");
        engine::GameObject* sdk = engine::GameObject::Create("QuillgateSDK", root);
        auto* main = sdk->AddComponent<Quillgate>();
        engine::GameObject* rcObject = engine::GameObject::Create("RCManager", root);
        // The main object is created first, so its links to the two siblings can only be filled in
        // once those exist.
        main->_rCManager = rcObject->AddComponent<ABTRConfig::RCManager>();
        engine::GameObject* pixelObject = engine::GameObject::Create("PixelWebView", root);
        main->_pixelWebView = engine::Ref<::PixelWebView>(pixelObject->AddComponent<::PixelWebView>());
    });
}

} // namespace heist::services
