#pragma once
// Runs one minigame at a time. At a level load it picks the template of the
// level's kind, applies its render overrides, instantiates and activates it,
// and re-raises its instance events as static events carrying the kind. When
// the minigame finishes (or the level reloads) it freezes the last frame,
// deactivates and destroys the minigame, restores the default render
// settings and announces the end.
//
// Each instance is disposed once. The 0.5 s snapshot delay of a finish is
// bound to the instance it belongs to: a reload during it disposes that
// instance at once and the frozen finish is dropped, so it can never act on
// the next instance. A reload while an instance still runs (one with its own
// restart system, left alone by LevelRestarted) disposes it first.
//
// The services SDK finds this class as "Managers.MiniGameSystemManager" and
// attaches to its static event "MiniGameStarted" (argument: the kind).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RawImage.h"
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "game/Managers/MiniGameTypes.h"
#include "game/MiniGames/FeedbackType.h"
#include "game/MiniGames/MiniGameManager.h"
#include "screens/Overlays/OverlayTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Managers {

class MiniGameSystemManager : public engine::Component {
public:
    using MiniGameTypes = Managers::MiniGameTypes;
    using FeedbackType = UI::Panels::FeedbackType;
    using OverlayTypes = UI::Overlays::Enums::OverlayTypes;
    using Overridable = GameMechBehaviours::Interfaces::ILightAndShadowSettingsOverridable;
    using MiniGameManager = GameMechBehaviours::MiniGames::MiniGameManager;

    static constexpr float SnapshotDelaySeconds = 0.5f;

    // The scene's render settings as they were before any minigame.
    struct DefaultRenderSettingsRecord {
        std::shared_ptr<engine::Material> Skybox;
        engine::Ref<engine::Light> Sun;
        bool UseSkyboxForEnvLighting = false;
        engine::Color AmbientLight;
        float ShadowDistance = 0.0f;
        bool UseFog = false;
        engine::Color FogColor;
        engine::FogMode FogMode = engine::FogMode::ExponentialSquared;
        float FogStart = 0.0f;
        float FogEnd = 0.0f;
        float FogStrength = 0.0f;
    };
    static DefaultRenderSettingsRecord DefaultRenderSettings;
    // The scene's render settings as they stand now.
    static DefaultRenderSettingsRecord CaptureRenderSettings();
    // Applies the overrides over `defaults`; without `withFog` fog is switched off.
    static void ApplyRenderOverrides(const Overridable& o, const DefaultRenderSettingsRecord& defaults,
                                     bool withFog);

    // One template object per minigame kind.
    struct MiniGamePrefab {
        MiniGameTypes GameType;
        engine::Template Template;
    };

    // ---- Static events (handlers run in attach order) ----
    static inline engine::Event<MiniGameTypes> FrontMicroGameStarted;
    static inline engine::Event<MiniGameTypes> FrontMicroGameFinished;
    static inline engine::Event<MiniGameTypes> EndMicroGameStarted;
    static inline engine::Event<MiniGameTypes> EndMicroGameFinished;
    static inline engine::Event<MiniGameTypes> MiniGameStarted;
    static inline engine::Event<MiniGameTypes, LevelCompletionParameters> MiniGameFinished;
    static inline engine::Event<> MiniGameStartedWithHideRestartOption;
    static inline engine::Event<> MiniGameFinishedWithHideRestartOption;
    static inline engine::Event<> MiniGameRestartedWithoutOwnRestartOption;
    static inline engine::Event<> MiniGameRestartedWithHasOwnRestartOption;
    static inline engine::Event<int, FeedbackType> MiniGameScored;
    static inline engine::Event<int, FeedbackType> MiniGameSecondaryScored;
    static inline engine::Event<engine::Vector3, engine::Quaternion> MiniGameInGameKeyCollected;
    // The level's kind has no template, or its template did not build.
    static inline engine::Event<MiniGameTypes> MiniGameCouldNotStart;

    static MiniGameSystemManager* Instance() { return _instance.Get(); }
    // The running minigame; null before the first start and between a
    // disposal and the next start.
    static MiniGameManager* CurrentMiniGameManager();
    // True until the first start; then the running minigame's IsMultitouchOn.
    static bool IsMultiTouchOn() { return _isMultiTouchOn; }

    // Called once by GameManager.
    void Initialize();
    // A kind without a template (or one that fails to build) is logged and
    // raises MiniGameCouldNotStart; nothing starts.
    void StartMiniGame(MiniGameTypes type, int miniGameLevel, bool restarted);
    void DisposeMiniGame(bool isFinished, bool isSuccesful);
    // Freezes the camera's view into the background texture, then runs onComplete
    // (after SnapshotDelaySeconds of game time unless instant).
    void Snapshot(engine::Camera* targetCamera, bool isInstant, std::function<void()> onComplete);
    static void OpenLightAndShadowSettingsOverridedPrefab(const Overridable& settingOverridable);
    void OnOpenLighttAndShadowSettingsOverridable(Overridable* overrideable);
    void OnReturnToMinigame();
    void SendAnalyticEvent(bool isSuccessful,
                           const std::optional<QG_AnalyticsUtility::Parameters>& parameters);

    // Level events.
    void OnLevelDataLoaded(bool restarted);
    void OnLevelRestarted();
    void OnLevelSessionStarted();

    // The running minigame's events.
    void OnMiniGameStarted();
    void OnFrontMicroGameStarted();
    void OnFrontMicroGameFinished();
    void OnEndMicroGameStarted();
    void OnEndMicroGameFinished();
    void OnMiniGameScored(int score, FeedbackType feedback);
    void OnMiniGameSecondaryScored(int score, FeedbackType feedback);
    void OnMiniGameInGameKeyCollected(engine::Vector3 position, engine::Quaternion rotation);
    void OnMiniGameFinished(bool isSuccessful, std::optional<QG_AnalyticsUtility::Parameters> parameters);
    void OnRestartedInternally();

    void OnDestroy() override;

    // True while a finished minigame waits out its snapshot delay.
    bool IsDisposing() const { return _disposing.IsAlive(); }
    const std::vector<OverlayTypes>& ToBeClosedOverlays() const { return _toBeClosedOverlaysList; }

    // ---- Scene data ----
    engine::Ref<engine::Camera> _transitionCamera;
    engine::Ref<engine::Camera> _snapshotCamera;
    // Full screen behind the popups: shows _renderTexture from a snapshot
    // until the next level's session starts.
    engine::Ref<engine::ui::RawImage> _backgroundImage;
    std::vector<MiniGamePrefab> _miniGamePrefabs;
    std::shared_ptr<engine::RenderTexture> _renderTexture;

private:
    void AttachInstance(MiniGameManager& mg);
    void DetachInstance(MiniGameManager& mg, bool endEventsToo);
    void CompleteDisposal(engine::Ref<MiniGameManager> target, bool isFinished, bool isSuccessful);
    static void RestoreDefaults();
    void ShowBackgroundImage(bool show);

    static inline engine::Ref<MiniGameManager> _current;
    static inline engine::Ref<MiniGameSystemManager> _instance;
    static inline bool _isMultiTouchOn = true;

    std::vector<OverlayTypes> _toBeClosedOverlaysList;
    engine::Ref<MiniGameManager> _disposing;
    engine::TweenHandle _snapshotDelay;
    bool _initialized = false;
};

} // namespace Managers
