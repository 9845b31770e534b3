/*
 * Drives a minigame from level load to disposal. LevelDataLoaded leads to StartMiniGame, which
 * builds the instance, makes it _current and attaches the relays that pass its events on as static
 * ones. Its Finished event, a level restart or a new start leads to DisposeMiniGame, then
 * Snapshot, then CompleteDisposal, where the object is destroyed and the render defaults return.
 * _current and _disposing decide which instance a late callback may touch. Initialize must run
 * before the first start, because it records the defaults that the render overrides fall back on.
 */
#include "game/Managers/MiniGameSystemManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Overlays/MiniGameDescriptionOverlayUI.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/Tutorial/TutorialManager.h"
#include "screens/shop/ShopMetaManager.h"
#include "services/QG_AnalyticsUtility.h"

namespace Managers {

using engine::RenderSettings;

MiniGameSystemManager::DefaultRenderSettingsRecord MiniGameSystemManager::DefaultRenderSettings;

MiniGameSystemManager::MiniGameManager* MiniGameSystemManager::CurrentMiniGameManager() {
    return _current.Get();
}

void MiniGameSystemManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _instance = this;
    _isMultiTouchOn = true;

    // The snapshot camera draws into this texture and the background image shows it, so both must
    // point at the same one; Snapshot replaces it on both when the screen size changes.
    _renderTexture = std::make_shared<engine::RenderTexture>(
        engine::Screen::Width(), engine::Screen::Height(), 16, engine::RenderTextureFormat::ARGB32,
        engine::FilterMode::Point);
    _renderTexture->Create();
    if (auto* snapshot = _snapshotCamera.Get()) {
        snapshot->TargetTexture = _renderTexture;
        snapshot->SetEnabled(false);
    }
    if (auto* image = _backgroundImage.Get()) {
        image->Texture = _renderTexture;
        image->RaycastTarget = false;
    }
    ShowBackgroundImage(false);

    // Recorded before the handlers below are attached, so no minigame or screen has had its
    // overrides applied through them yet.
    DefaultRenderSettings = CaptureRenderSettings();

    LevelManager::LevelDataLoaded.Attach(this, &MiniGameSystemManager::OnLevelDataLoaded);
    LevelManager::LevelRestarted.Attach(this, &MiniGameSystemManager::OnLevelRestarted);
    LevelManager::LevelSessionStarted.Attach(this, &MiniGameSystemManager::OnLevelSessionStarted);
    RewardedKeysManager::ChestMiniGameOpening.Attach(
        this, &MiniGameSystemManager::OnOpenLighttAndShadowSettingsOverridable);
    RewardedKeysManager::RewardedGameClosed.Attach(this, &MiniGameSystemManager::OnReturnToMinigame);
    ShopMeta::ShopMetaManager::ShopOpened.Attach(
        this, &MiniGameSystemManager::OnOpenLighttAndShadowSettingsOverridable);
    ShopMeta::ShopMetaManager::ShopClosed.Attach(this, &MiniGameSystemManager::OnReturnToMinigame);
    SagaMapManager::SagaMapOpened.Attach(this,
                                         &MiniGameSystemManager::OnOpenLighttAndShadowSettingsOverridable);
    SagaMapManager::SagaMapClosed.Attach(this, &MiniGameSystemManager::OnReturnToMinigame);
}

// Reads the live engine state, so the result is a set of defaults only if it is taken while no
// override is in force.
MiniGameSystemManager::DefaultRenderSettingsRecord MiniGameSystemManager::CaptureRenderSettings() {
    DefaultRenderSettingsRecord d;
    d.Skybox = RenderSettings::Skybox;
    d.Sun = RenderSettings::Sun;
    d.UseSkyboxForEnvLighting = RenderSettings::AmbientMode == engine::AmbientMode::Skybox;
    d.AmbientLight = RenderSettings::AmbientLight;
    d.ShadowDistance = engine::QualitySettings::ShadowDistance();
    d.UseFog = RenderSettings::Fog;
    d.FogColor = RenderSettings::FogColor;
    d.FogMode = RenderSettings::FogMode;
    d.FogStart = RenderSettings::FogStartDistance;
    d.FogEnd = RenderSettings::FogEndDistance;
    d.FogStrength = RenderSettings::FogDensity;
    return d;
}

// ---- Start ----

void MiniGameSystemManager::OnLevelDataLoaded(bool restarted) {
    auto* session = LevelManager::Session();
    if (!session) return;
    StartMiniGame(session->MiniGameType(), session->MiniGameLevelIndex(), restarted);
}

// Clears out the old instance, finds a template, builds it, applies its lighting and only then
// activates it. The early disposal passes isFinished false and so completes before it returns,
// leaving _current empty for the new instance and raising no MiniGameFinished.
void MiniGameSystemManager::StartMiniGame(MiniGameTypes type, int miniGameLevel, bool restarted) {
    // One minigame at a time: whatever still runs (a minigame with its own
    // restart system that a HUD restart left in place) goes first.
    if (_current.IsAlive()) DisposeMiniGame(false, true);

    const MiniGamePrefab* prefab = nullptr;
    // The first entry of the kind with a valid template wins; an invalid one is skipped, so a
    // later entry of the same kind can still serve.
    for (const MiniGamePrefab& p : _miniGamePrefabs) {
        if (p.GameType == type && p.Template.IsValid()) {
            prefab = &p;
            break;
        }
    }
    // A level that cannot start is reported, so the level flow passes over it.
    if (!prefab) {
        engine::Log::Error("MiniGameSystemManager: no template for minigame kind {0}",
                           Managers::NameOf(type));
        MiniGameCouldNotStart.Raise(type);
        return;
    }
    engine::Ref<engine::GameObject> root = engine::Instantiate(prefab->Template, GetGameObject(), true);
    MiniGameManager* mg = root ? root->GetComponent<MiniGameManager>() : nullptr;
    // Both failures, no object or no minigame on its root, leave before any override is applied or
    // _current is set, so there is nothing to undo but the object itself.
    if (!mg) {
        if (root)
            engine::Log::Error("MiniGameSystemManager: template \"{0}\" has no minigame at its root",
                               prefab->Template.Name());
        else
            engine::Log::Error("MiniGameSystemManager: template \"{0}\" failed to build",
                               prefab->Template.Name());
        if (root) engine::Object::Destroy(root.Get());
        MiniGameCouldNotStart.Raise(type);
        return;
    }
    // The template's root is inactive: nothing of it has run yet.
    OpenLightAndShadowSettingsOverridedPrefab(*mg);
    // _current and the handlers must be in place before ActivateMiniGame: OnMiniGameStarted and
    // the micro-game relays look the kind up through _current and stay silent when it is null.
    _current = mg;
    AttachInstance(*mg);
    _isMultiTouchOn = mg->IsMultitouchOn();
    mg->ActivateMiniGame(miniGameLevel, restarted);
}

void MiniGameSystemManager::AttachInstance(MiniGameManager& mg) {
    mg.Started.Attach(this, &MiniGameSystemManager::OnMiniGameStarted);
    mg.FrontMicroGameStarted.Attach(this, &MiniGameSystemManager::OnFrontMicroGameStarted);
    mg.FrontMicroGameFinished.Attach(this, &MiniGameSystemManager::OnFrontMicroGameFinished);
    mg.EndMicroGameStarted.Attach(this, &MiniGameSystemManager::OnEndMicroGameStarted);
    mg.EndMicroGameFinished.Attach(this, &MiniGameSystemManager::OnEndMicroGameFinished);
    mg.Scored.Attach(this, &MiniGameSystemManager::OnMiniGameScored);
    mg.SecondaryScored.Attach(this, &MiniGameSystemManager::OnMiniGameSecondaryScored);
    mg.InGameKeyCollected.Attach(this, &MiniGameSystemManager::OnMiniGameInGameKeyCollected);
    mg.Finished.Attach(this, &MiniGameSystemManager::OnMiniGameFinished);
    mg.RestartedInternally.Attach(this, &MiniGameSystemManager::OnRestartedInternally);
}

// Works in two steps, one call each. DisposeMiniGame passes false first, which stops Finished and
// the score relays at once, so a repeated Finished cannot send its analytics again. The end
// micro-game events stay attached through the snapshot delay until CompleteDisposal passes true;
// that call removes those two only and relies on the first having been made.
void MiniGameSystemManager::DetachInstance(MiniGameManager& mg, bool endEventsToo) {
    if (endEventsToo) {
        mg.EndMicroGameStarted.Detach(this, &MiniGameSystemManager::OnEndMicroGameStarted);
        mg.EndMicroGameFinished.Detach(this, &MiniGameSystemManager::OnEndMicroGameFinished);
        return;
    }
    mg.Started.Detach(this, &MiniGameSystemManager::OnMiniGameStarted);
    mg.FrontMicroGameStarted.Detach(this, &MiniGameSystemManager::OnFrontMicroGameStarted);
    mg.FrontMicroGameFinished.Detach(this, &MiniGameSystemManager::OnFrontMicroGameFinished);
    mg.Scored.Detach(this, &MiniGameSystemManager::OnMiniGameScored);
    mg.SecondaryScored.Detach(this, &MiniGameSystemManager::OnMiniGameSecondaryScored);
    mg.Finished.Detach(this, &MiniGameSystemManager::OnMiniGameFinished);
    mg.RestartedInternally.Detach(this, &MiniGameSystemManager::OnRestartedInternally);
}

// ---- Render overrides ----

void MiniGameSystemManager::OpenLightAndShadowSettingsOverridedPrefab(const Overridable& o) {
    ApplyRenderOverrides(o, DefaultRenderSettings, true);
}

// Every value written comes from the overrides, the given defaults or a constant, never from the
// current settings. Ambient light has no fallback to the defaults: it is white in skybox mode,
// otherwise the flat colour of the overrides.
void MiniGameSystemManager::ApplyRenderOverrides(const Overridable& o, const DefaultRenderSettingsRecord& d,
                                                 bool withFog) {
    RenderSettings::Skybox = o.CustomSkyBox() ? o.CustomSkyBox() : d.Skybox;
    engine::QualitySettings::SetShadowDistance(o.UseCustomShadowDistance() ? o.CustomShadowDistance()
                                                                           : d.ShadowDistance);
    if (o.UseSkyBoxAsEnvironmentLightingSource()) {
        RenderSettings::AmbientMode = engine::AmbientMode::Skybox;
        RenderSettings::AmbientLight = engine::Color(1, 1, 1, 1);
    } else {
        RenderSettings::AmbientMode = engine::AmbientMode::Flat;
        RenderSettings::AmbientLight = o.AmbientColor();
    }
    // The default sun is switched off while another light stands in for it, so the two do not
    // light the scene together. If the custom sun is the default sun itself, it is not switched
    // off.
    engine::Ref<engine::Light> sun = o.CustomSun();
    engine::Light* defaultSun = d.Sun.Get();
    if (!sun.IsAlive()) {
        RenderSettings::Sun = d.Sun;
        if (defaultSun) defaultSun->GetGameObject()->SetActive(true);
    } else {
        RenderSettings::Sun = sun;
        if (defaultSun && defaultSun != sun.Get()) defaultSun->GetGameObject()->SetActive(false);
    }
    // With fog off only the flag changes. Otherwise the flag, mode, colour, distances and density
    // are taken as one set from a single source, so an override's colour never mixes with the
    // default range.
    if (!withFog) {
        RenderSettings::Fog = false;
    } else if (o.UseFog()) {
        RenderSettings::Fog = true;
        RenderSettings::FogMode = o.FogMode();
        RenderSettings::FogColor = o.FogColor();
        RenderSettings::FogStartDistance = o.FogStart();
        RenderSettings::FogEndDistance = o.FogEnd();
        RenderSettings::FogDensity = o.FogStrength();
    } else {
        RenderSettings::Fog = d.UseFog;
        RenderSettings::FogMode = d.FogMode;
        RenderSettings::FogColor = d.FogColor;
        RenderSettings::FogStartDistance = d.FogStart;
        RenderSettings::FogEndDistance = d.FogEnd;
        RenderSettings::FogDensity = d.FogStrength;
    }
    // Comes last because environment lighting is worked out from the skybox and ambient values set
    // above.
    RenderSettings::RefreshEnvironmentLighting();
}

void MiniGameSystemManager::RestoreDefaults() {
    // Ambient light and shadow distance stay: the next start sets them.
    const auto& d = DefaultRenderSettings;
    RenderSettings::Skybox = d.Skybox;
    // ApplyRenderOverrides may have switched this light off in favour of a custom sun, so setting
    // RenderSettings::Sun alone would leave it dark.
    if (auto* sun = d.Sun.Get()) sun->GetGameObject()->SetActive(true);
    RenderSettings::Sun = d.Sun;
    RenderSettings::Fog = d.UseFog;
    RenderSettings::FogMode = d.FogMode;
    RenderSettings::FogColor = d.FogColor;
    RenderSettings::FogStartDistance = d.FogStart;
    RenderSettings::FogEndDistance = d.FogEnd;
    RenderSettings::FogDensity = d.FogStrength;
    RenderSettings::RefreshEnvironmentLighting();
}

// ---- Relays of the running minigame ----

void MiniGameSystemManager::OnMiniGameStarted() {
    MiniGameManager* mg = _current.Get();
    if (!mg) return;
    MiniGameStarted.Raise(mg->GameType());
    if (mg->HideRestartButton()) MiniGameStartedWithHideRestartOption.Raise();
}

void MiniGameSystemManager::OnFrontMicroGameStarted() {
    if (auto* mg = _current.Get()) FrontMicroGameStarted.Raise(mg->GameType());
}

void MiniGameSystemManager::OnFrontMicroGameFinished() {
    if (auto* mg = _current.Get()) FrontMicroGameFinished.Raise(mg->GameType());
}

void MiniGameSystemManager::OnEndMicroGameStarted() {
    if (auto* mg = _current.Get()) EndMicroGameStarted.Raise(mg->GameType());
}

void MiniGameSystemManager::OnEndMicroGameFinished() {
    if (auto* mg = _current.Get()) EndMicroGameFinished.Raise(mg->GameType());
}

void MiniGameSystemManager::OnMiniGameScored(int score, FeedbackType feedback) {
    MiniGameScored.Raise(score, feedback);
}

void MiniGameSystemManager::OnMiniGameSecondaryScored(int score, FeedbackType feedback) {
    MiniGameSecondaryScored.Raise(score, feedback);
}

void MiniGameSystemManager::OnMiniGameInGameKeyCollected(engine::Vector3 position,
                                                         engine::Quaternion rotation) {
    MiniGameInGameKeyCollected.Raise(position, rotation);
}

void MiniGameSystemManager::OnRestartedInternally() {
    MiniGameManager* mg = _current.Get();
    if (!mg) return;
    if (mg->HasOwnRestartSystem())
        MiniGameRestartedWithHasOwnRestartOption.Raise();
    else
        MiniGameRestartedWithoutOwnRestartOption.Raise();
}

void MiniGameSystemManager::OnMiniGameFinished(bool isSuccessful,
                                               std::optional<QG_AnalyticsUtility::Parameters> parameters) {
    // Sent before the disposal, so the level number and tag are read before any MiniGameFinished
    // listener can move the session on.
    SendAnalyticEvent(false, parameters);
    DisposeMiniGame(true, isSuccessful);
}

void MiniGameSystemManager::SendAnalyticEvent(
    bool, const std::optional<QG_AnalyticsUtility::Parameters>& parameters) {
    // Without a session the level number and tag are not set here, while ScreenName always is.
    // Entries the minigame left without a value (std::monostate) are dropped.
    QG_AnalyticsUtility::Parameters p;
    if (auto* session = LevelManager::Session()) {
        p.Set("LevelNumber", session->LevelNumber());
        p.Set("LevelTag", std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID())));
    }
    p.Set("ScreenName", std::string("Game"));
    // A minigame's own entries come after; they cannot replace the level's three.
    if (parameters)
        for (auto& [key, value] : *parameters)
            if (!std::holds_alternative<std::monostate>(value)) p.TryAdd(key, value);
    QG_AnalyticsUtility::SendEventWithParameters("GD_LevelComplete", p, true, true);
}

// ---- Level events ----

void MiniGameSystemManager::OnLevelRestarted() {
    MiniGameManager* mg = _current.Get();
    // A minigame with its own restart system is left running; if the level data is then loaded
    // again, StartMiniGame disposes it. The success flag has no effect here, since
    // CompleteDisposal uses it only for a finish.
    if (mg && !mg->HasOwnRestartSystem()) DisposeMiniGame(false, true);
}

void MiniGameSystemManager::OnLevelSessionStarted() {
    // Takes down what the last disposal put up to bridge the gap between two minigames: the
    // transition camera and the frozen frame.
    if (auto* cam = _transitionCamera.Get()) cam->GetGameObject()->SetActive(false);
    ShowBackgroundImage(false);
}

void MiniGameSystemManager::ShowBackgroundImage(bool show) {
    if (auto* image = _backgroundImage.Get()) image->GetGameObject()->SetActive(show);
}

// ---- Disposal ----

void MiniGameSystemManager::DisposeMiniGame(bool isFinished, bool isSuccesful) {
    // A finish (isFinished true) waits SnapshotDelaySeconds before the instance goes; anything
    // else completes before the call returns. Example: a finish at 0 s followed by a reload at 0.2
    // s cancels the delay, disposes the instance at 0.2 s and raises no MiniGameFinished, because
    // the second call passes isFinished false.
    MiniGameManager* mg = _current.Get();
    if (!mg) return;
    if (_disposing.IsAlive() && _disposing.Get() == mg) {
        // A finish is waiting out its snapshot delay. Another finish changes
        // nothing; a reload overtakes it and disposes now, and the frozen
        // finish is dropped with its delay.
        if (isFinished) return;
        engine::Tween::Cancel(_snapshotDelay.Id());
        _snapshotDelay = {};
        // The cancelled callback would have switched the snapshot camera off, so it is done here.
        if (auto* snapshot = _snapshotCamera.Get()) snapshot->SetEnabled(false);
        CompleteDisposal(_current, false, isSuccesful);
        return;
    }
    // Must be set before Snapshot, which for a reload runs CompleteDisposal within the call, and
    // that returns early unless _disposing names this instance.
    _disposing = mg;
    DetachInstance(*mg, false);
    engine::Ref<MiniGameManager> target(mg);
    Snapshot(mg->MiniGameCamera(), !isFinished,
             [this, target, isFinished, isSuccesful] { CompleteDisposal(target, isFinished, isSuccesful); });
}

void MiniGameSystemManager::CompleteDisposal(engine::Ref<MiniGameManager> target, bool isFinished,
                                             bool isSuccessful) {
    // Bound to the instance it was started for: once that instance is no
    // longer the current one (or was disposed otherwise) it does nothing.
    MiniGameManager* mg = target.Get();
    if (!mg || _current.Get() != mg || _disposing.Get() != mg) return;
    _disposing.Reset();
    _snapshotDelay = {};

    // Switched on before the minigame is deactivated, so that a camera remains when the minigame's
    // own goes.
    if (auto* cam = _transitionCamera.Get()) cam->GetGameObject()->SetActive(true);
    mg->DeActivateMiniGame();
    // After DeActivateMiniGame, so end micro-game events raised while it winds down are still
    // passed on.
    DetachInstance(*mg, true);
    RestoreDefaults();

    // Read now, since the events below need both values after the object has been given up for
    // destruction.
    MiniGameTypes type = mg->GameType();
    bool hideRestart = mg->HideRestartButton();
    engine::Object::Destroy(mg->GetGameObject());
    // Emptied before the listeners run: one that starts the next level from MiniGameFinished finds
    // no current minigame, and StartMiniGame has nothing left to dispose.
    _current.Reset();

    if (isFinished) {
        MiniGameFinished.Raise(type, LevelCompletionParameters{isSuccessful, false});
        if (hideRestart) MiniGameFinishedWithHideRestartOption.Raise();
    }
}

void MiniGameSystemManager::Snapshot(engine::Camera* targetCamera, bool isInstant,
                                     std::function<void()> onComplete) {
    // If either camera is missing no picture is taken, but onComplete is still run or scheduled,
    // so a disposal does not depend on the snapshot.
    engine::Camera* snapshot = _snapshotCamera.Get();
    if (snapshot && targetCamera) {
        // The screen may have changed size since the texture was made.
        int width = engine::Screen::Width(), height = engine::Screen::Height();
        // A zero size keeps the old texture. Otherwise any difference counts: a turn from 1080 x
        // 1920 to 1920 x 1080 builds a new texture and hands it to camera and image.
        if (width > 0 && height > 0 &&
            (!_renderTexture || _renderTexture->Width() != width || _renderTexture->Height() != height)) {
            _renderTexture = std::make_shared<engine::RenderTexture>(
                width, height, 16, engine::RenderTextureFormat::ARGB32, engine::FilterMode::Point);
            _renderTexture->Create();
            snapshot->TargetTexture = _renderTexture;
            if (auto* image = _backgroundImage.Get()) image->Texture = _renderTexture;
        }
        snapshot->GetTransform()->SetPosition(targetCamera->GetTransform()->Position());
        snapshot->GetTransform()->SetRotation(targetCamera->GetTransform()->Rotation());
        snapshot->ClearFlags = targetCamera->ClearFlags;
        snapshot->BackgroundColor = targetCamera->BackgroundColor;
        // Leaves the UI layer out of the frozen frame. If UI were layer 5, 1 << 5 is 32 and a mask
        // of 255 becomes 223. With a negative index the mask is copied whole, as shifting by a
        // negative amount is undefined.
        int ui = engine::LayerMask::NameToLayer("UI");
        snapshot->CullingMask =
            ui >= 0 ? (targetCamera->CullingMask & ~(1 << ui)) : targetCamera->CullingMask;
        snapshot->Orthographic = targetCamera->Orthographic;
        snapshot->OrthographicSize = targetCamera->OrthographicSize;
        snapshot->FieldOfView = targetCamera->FieldOfView;
        snapshot->SetEnabled(true);
        // Drawn at once instead of with the next frame: an instant snapshot switches the camera
        // off again a few lines down, and the image shown next needs a filled texture.
        if (engine::Renderer::IsInitialized()) snapshot->Render();
        // From here on the popups stand over the frozen frame, not over a flat colour.
        ShowBackgroundImage(true);
    }
    auto finish = [this, onComplete = std::move(onComplete)] {
        if (auto* s = _snapshotCamera.Get()) s->SetEnabled(false);
        if (onComplete) onComplete();
    };
    if (isInstant) {
        finish();
        return;
    }
    // Game time, bound to the runner's object: while it waits the snapshot
    // camera keeps rendering, so the image holds the last frame.
    _snapshotDelay = engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()),
                                                SnapshotDelaySeconds, std::move(finish));
}

// ---- Screens over the minigame ----

void MiniGameSystemManager::OnOpenLighttAndShadowSettingsOverridable(Overridable* overrideable) {
    _toBeClosedOverlaysList.clear();
    if (auto* ui = GameManager::UIManager()) {
        // The open overlays are all noted before the first is closed, so closing one cannot alter
        // what is recorded. OnReturnToMinigame reopens from this list.
        for (OverlayTypes t :
             {OverlayTypes::TutorialHandOverlayUI, OverlayTypes::MiniGameDescriptionOverlayUI,
              OverlayTypes::KeySlotsRect3DOverlayUI, OverlayTypes::Floating3DRewardedKeyOverlayUI})
            if (ui->IsOverlayOpen(t)) _toBeClosedOverlaysList.push_back(t);
        for (OverlayTypes t : _toBeClosedOverlaysList)
            ui->CloseOverlay(t);
    }
    // A null argument closes the overlays and leaves the lighting alone.
    if (overrideable) OpenLightAndShadowSettingsOverridedPrefab(*overrideable);
}

void MiniGameSystemManager::OnReturnToMinigame() {
    auto* ui = GameManager::UIManager();
    for (OverlayTypes t : _toBeClosedOverlaysList) {
        // The floating key goes back through RewardedKeysManager and does not need the UI manager
        // here, which is why the null check on ui comes only after this case.
        if (t == OverlayTypes::Floating3DRewardedKeyOverlayUI) {
            if (auto* keys = RewardedKeysManager::Instance()) keys->ReopenKeyLayer();
            continue;
        }
        if (!ui) continue;
        ui->OpenOverlay(t);
        if (t == OverlayTypes::MiniGameDescriptionOverlayUI)
            UI::Overlays::MiniGameDescriptionOverlayUI::RestartDescription();
        if (t == OverlayTypes::TutorialHandOverlayUI)
            if (auto* tutorial = GameManager::TutorialManager()) tutorial->RestartTutorialHand();
    }
    _toBeClosedOverlaysList.clear();
    if (auto* mg = _current.Get()) OpenLightAndShadowSettingsOverridedPrefab(*mg);
}

void MiniGameSystemManager::OnDestroy() {
    // _current is static and shared, so only the registered runner clears it; destroying a second
    // one leaves the running minigame known.
    if (_instance.Get() == this) {
        _instance.Reset();
        _current.Reset();
    }
}

} // namespace Managers
