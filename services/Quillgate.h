#pragma once
// The services SDK's main object: a component in the boot scene, under a
// root that survives every later scene load. It holds the SDK's services
// (made once per process, on first use), brings them up in one fixed order
// when the boot initializer asks (Initialize), starts remote configuration
// (InitializeRemoteConfig), keeps the runner the ad layer hosts its routines
// on, fans application pause and resume out, and turns consent changes, the
// ad SDK's ready signal, session changes and the first country into actions.
//
// Services built elsewhere (analytics, attribution, consent, counters,
// country, pixel page, the ad layer) are reached through two seams,
// SdkNeighbours and AdLayerSeam; their defaults do nothing that could stop
// boot.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "services/EditorRetrievedData.h"
#include "services/social/RatingSystemConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PixelWebView;

namespace ABTRConfig {
class RCManager;
}

namespace Tesselark::Quillgate {

class AdLayerSeam;
class CoroutineRunner;
class ICrashReportManager;
class IRatingSystem;
class ISocialPlatformManager;
class SdkNeighbours;
namespace Production {
class FCMManager;
class FirestoreManager;
} // namespace Production

class Quillgate : public engine::Component {
public:
    // ---- static state ----
    // The registered main object; when none is, searches the active scene's
    // roots in order (logging each root and the result at error level, as the
    // SDK always has) and registers the first one found.
    static Quillgate* Instance();
    static inline bool Initialized = false;
    static inline bool Started = false;
    // The ad layer's routine host.
    static CoroutineRunner* MopubRoutineRunner();

    static ICrashReportManager& CrashReportManager();
    static Production::FirestoreManager& FirestoreManager();
    static Production::FCMManager& FCMManager();
    static ISocialPlatformManager& SocialPlatformManager();
    // Made by Initialize; null before.
    static IRatingSystem* RatingSystem();
    static AdLayerSeam& AdManager();
    static SdkNeighbours& Neighbours();

    // Wiring: the ad layer and the neighbouring services install themselves here.
    static void SetAdManager(std::shared_ptr<AdLayerSeam> adManager);
    static void SetNeighbours(std::shared_ptr<SdkNeighbours> neighbours);
    // Replaces the SDK's own services (tests, tools).
    static void SetSocialPlatformManager(std::shared_ptr<ISocialPlatformManager> service);
    static void SetCrashReportManager(std::shared_ptr<ICrashReportManager> service);

    static inline engine::Event<bool> ApplicationPauseStatusChanged;
    static inline engine::Event<> AppStoreClosedEvent;

    // ---- authored settings ----
    ::Tesselark::Quillgate::RatingSystemConfig RatingSystemConfig;
    // Builds an object carrying a CoroutineRunner; a plain one when unset.
    engine::Template RunnerTemplate;
    engine::Ref<ABTRConfig::RCManager> _rCManager;
    engine::Ref<::PixelWebView> _pixelWebView;
    std::shared_ptr<QG::Scripts::EditorRetrievedData> _editorRetrievedData;

    // The authored build facts, or fresh ones (BuildNumber -1).
    const QG::Scripts::EditorRetrievedData& EditorRetrievedDataAsset() const;

    void InitializeAppTrackingManager();
    void Initialize();
    void InitializeRemoteConfig();
    // Waits on the main object until the condition holds (checked per frame), then acts.
    static void DoAfterCondition(std::function<bool()> condition, std::function<void()> action);
    void AppStoreClosed() { AppStoreClosedEvent.Raise(); }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // A fresh process: services remade on next use, nothing registered.
    static void ResetStaticState();

    // The start-up session has been counted: later session changes refetch.
    void MarkStartUpSessionCounted();

private:
    void HandleConsent(bool canCollect);
    void OnSdkInitialized(const std::string& adUnitId);
    void OnSessionCountChanged();
    void OnCountryObtained();

    bool _startUpSessionChange = true;
    engine::Ref<CoroutineRunner> _adRunner;
    std::vector<std::function<void()>> _detachers;
};

} // namespace Tesselark::Quillgate
