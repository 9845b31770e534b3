#pragma once
// The boot scene's driver. On creation it fixes the invariant culture, starts
// the country lookup, the attribution tracker and the install-date step; one
// frame later (the tracking-consent step) it brings the SDK up and starts
// remote configuration, and keeps its object across scene loads. On the first
// FetchingCompleted, whatever its flag, it hooks the game's start signal by
// name and loads the main scene:
//   "Managers.MiniGameSystemManager" found, and "Managers.LevelManager+SessionData"
//   without an "IsMiniGame" property: the static event "MiniGameStarted";
//   with that property: "Managers.LevelManager"'s static event "LevelSessionStarted";
//   no mini-game system type (or the event is not there): the main scene's first frame.
// The first start signal after the load raises MainSceneLoaded, once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "services/boot/LateJoinEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace QuillgateModule::Scripts {

class QuillgateInitializer : public engine::Component {
public:
    // Authored: the scene the boot road ends in.
    std::string _mainSceneName;

    // Raised once the game has really started; late handlers run at once.
    static inline Tesselark::Quillgate::Scripts::LateJoinEvent MainSceneLoaded;
    static bool IsMainSceneLoaded() { return MainSceneLoaded.HasRaised(); }

    void RCManagerOnFetchingCompleted(bool success);
    // Single steps of the creation sequence; nothing else calls them.
    void RequestATT(std::function<void()> onComplete);
    void RegisterAppAttribution();

    void Awake() override;
    void OnDestroy() override;

    // How names resolve to the game's types; the engine's type registry by default.
    using TypeLookup = std::function<const engine::TypeInfo*(std::string_view)>;
    static void SetTypeLookup(TypeLookup lookup);

    // What the hook chose, for logs and tests.
    bool IsOldMGSystem() const { return _isOldMGSystem; }
    bool HookedGameEvent() const { return _eventInfo != nullptr; }

    static void ResetStaticState();

private:
    void OnTrackingConsentDone();
    void OnSceneLoaded(engine::Scene* scene);
    void OnLoadedWithMGSystem(engine::ArgsView argument);
    void OnLoadedWithOldMGSystem();
    void OnGameStarted();

    const engine::TypeInfo* _miniGameSystemType = nullptr;
    const engine::TypeInfo* _levelManagerType = nullptr;
    bool _isOldMGSystem = false;
    engine::ErasedEvent* _eventInfo = nullptr;
    engine::Subscription _eventSubscription;
    engine::Subscription _fetchSubscription;
    engine::Subscription _sceneSubscription;
    bool _fetchResultTaken = false;
    bool _waitingForMainScene = false;
};

} // namespace QuillgateModule::Scripts
