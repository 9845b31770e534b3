#pragma once
// The abstract base at the root of every minigame's template. A minigame
// answers six properties, fills four activation hooks and, during play,
// reports money (GainScore, GainSecondaryScore), an in-game key (CollectKey),
// success (FinishMiniGame) and failure (OpenRewardedPopup). The base does
// everything around the play: the front and end micro games, holding the
// finish until the key check is done, and the second chance after a failure
// (a rewarded video that retries the level or skips it).
//
// A play finishes once: every later FinishMiniGame of the same play is a
// no-op. Deferred work (the key check's continuation, the no-thanks delay)
// is bound to this instance and this play: it is dropped when the instance
// has been deactivated or restarted since.
#include "ads/AdResult.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Interfaces/ILightAndShadowSettingsOverridable.h"
#include "game/Interfaces/LightAndShadowSettingsFields.h"
#include "game/Managers/MiniGameTypes.h"
#include "game/MiniGames/FeedbackType.h"
#include "game/MiniGames/HideableGameObjectList.h"
#include "game/MiniGames/HideableSpriteList.h"
#include "game/MiniGames/MicroGameManager.h"
#include "services/QG_AnalyticsUtility.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Camera;
class Transform;
} // namespace engine
namespace engine::ui {
class Canvas;
} // namespace engine::ui

namespace GameMechBehaviours::MiniGames {

class MiniGameManager : public engine::Component,
                        public Interfaces::LightAndShadowSettingsFields,
                        public Interfaces::ILightAndShadowSettingsOverridable {
public:
    using MiniGameTypes = Managers::MiniGameTypes;
    using FeedbackType = UI::Panels::FeedbackType;
    using AdResult = Tesselark::Quillgate::AdResult;
    // "Dictionary of text to object, may be null": no value is the null one.
    using FinishParameters = std::optional<QG_AnalyticsUtility::Parameters>;

    static constexpr float NoThanksFailDelaySeconds = 0.5f;

    // ---- The twelve render overrides: the serialized fields below ----
    std::shared_ptr<engine::Material> CustomSkyBox() const override { return _customSkyBox; }
    engine::Ref<engine::Light> CustomSun() const override { return _customSun; }
    bool UseSkyBoxAsEnvironmentLightingSource() const override {
        return _useSkyBoxAsEnvironmentLightingSource;
    }
    engine::Color AmbientColor() const override { return _ambientColor; }
    bool UseCustomShadowDistance() const override { return _useCustomShadowDistance; }
    float CustomShadowDistance() const override { return _customShadowDistance; }
    bool UseFog() const override { return _useFog; }
    engine::Color FogColor() const override { return _fogColor; }
    engine::FogMode FogMode() const override { return _fogMode; }
    float FogStart() const override { return _fogStart; }
    float FogEnd() const override { return _fogEnd; }
    float FogStrength() const override { return _fogStrength; }

    // ---- What a minigame answers ----
    // Frozen into the level-end image; may be null (then nothing is frozen).
    virtual engine::Camera* MiniGameCamera() const = 0;
    virtual bool IsMultitouchOn() const = 0;
    virtual engine::ui::Canvas* MiniGameCanvas() const = 0;
    virtual bool HideRestartButton() const = 0;
    virtual bool HasOwnKeyCollectionImplementation() const = 0;
    virtual bool HasOwnRestartSystem() const = 0;
    // Where a minigame builds the level it was given.
    virtual void OnJustBeforeMiniGameActivated(int minigameLevelIndex) = 0;
    virtual void OnJustAfterMiniGameActivated() = 0;
    virtual void OnJustBeforeMiniGameDeActivated() = 0;
    virtual void OnJustAfterMiniGameDeActivated() = 0;
    // Shows the selected rewarded item; empty in the base.
    virtual void HandleRewardedObject() {}
    // The player failed: the second-chance popup (retry mode) or the skip popup.
    virtual void OpenRewardedPopup();
    virtual void OnRewardedAdWatched(std::string unitid, std::string from, AdResult result);
    virtual void OnNoThanksPressed();
    virtual void OnRewardedPressed();

    // ---- For the runner ----
    void ActivateMiniGame(int miniGameLevelIndex, bool restarted);
    void DeActivateMiniGame();

    // ---- For concrete minigames ----
    // Negative amounts are losses.
    void GainScore(int scoreAmount, FeedbackType feedbackList);
    void GainSecondaryScore(int scoreAmount, FeedbackType feedbackList);
    void CollectKey(engine::Transform* keyTransform);
    // Only the first call of a play counts.
    void FinishMiniGame(bool isSuccessful, FinishParameters parameters = std::nullopt);
    void RestartMiniGame();
    void StartMiniGame();

    MiniGameTypes GameType() const { return _gameType; }
    const std::vector<std::shared_ptr<engine::Sprite>>& RewardedObjectSprites() const {
        return RewardedObjectSpritesHideable.Object;
    }
    const std::vector<engine::Ref<engine::GameObject>>& RewardedGameObjects() const {
        return RewardedGameObjectsHideable.Object;
    }
    bool IsFinished() const { return _isFinished; }
    // True from DeActivateMiniGame on: this instance plays no more.
    bool IsDeactivated() const { return _isDeactivated; }
    // This play is a reload of the same level (a restart), not a new level.
    bool ActivatedByRestart() const { return _activatedByRestart; }
    bool IsSecondChanceAttached() const { return _secondChanceAttached; }

    // Wraps deferred work so that it runs only while this instance still plays
    // the same play (not deactivated, not destroyed, not restarted since, and
    // still the runner's current minigame when a runner exists).
    std::function<void()> BindToCurrentPlay(std::function<void()> action);

    // ---- Instance events (the runner attaches to all but OnBeginningFinished) ----
    engine::Event<> Started;
    engine::Event<> OnBeginningFinished;
    engine::Event<> FrontMicroGameStarted;
    engine::Event<> FrontMicroGameFinished;
    engine::Event<> EndMicroGameStarted;
    engine::Event<> EndMicroGameFinished;
    engine::Event<int, FeedbackType> Scored;
    engine::Event<int, FeedbackType> SecondaryScored;
    // (screen position, rotation)
    engine::Event<engine::Vector3, engine::Quaternion> InGameKeyCollected;
    engine::Event<bool, FinishParameters> Finished;
    engine::Event<> RestartedInternally;

    // ---- Scene data ----
    MiniGameTypes _gameType = MiniGameTypes::WobbleThief;
    // The twelve render overrides: LightAndShadowSettingsFields.
    bool _hasFailScreen = true;
    bool _hasRewardedObjects = false;
    int ObjectPrizeForSashimiWithMoney = 0;
    bool RewardedObjectsShowIs2D = false;
    bool RewardedObjectsShowIs3D = false;
    HideableSpriteList RewardedObjectSpritesHideable;
    HideableGameObjectList RewardedGameObjectsHideable;

protected:
    bool _isFinished = false;
    bool _useSkipFailScreen = false;
    bool _isFinishedSuccessfully = false;
    FinishParameters _finishParams;
    engine::Ref<MicroGameManager> _microGameManager;

private:
    void AttachSecondChance();
    void DetachSecondChance();
    void OnFrontMicroGameStarted();
    void OnFrontMicroGameClosed();
    void OnEndMicroGameStarted();
    void OnEndMicroGameClosed();
    void RunKeyCheckThenFinish();
    void RaiseFinished();
    bool TryOpenMicroGame(bool front, bool restarted);

    bool _secondChanceAttached = false;
    bool _isDeactivated = false;
    bool _activatedByRestart = false;
    uint64_t _playSerial = 0;
};

} // namespace GameMechBehaviours::MiniGames
