#pragma once
// The root of a DrawEscape level: runs its stages one after the other.
//
// A stage begins with its door hint shown and its drawer enabled; the door
// particles are red while the stage's own key is still to be found. Keys
// turn them green. A thrown-away drawing clears the painting and, unless
// the camera is moving, nudges the camera and pulses the key and outfits.
// An outfit change re-colours the door's holder police (green in police
// clothes: they cannot see) and sends them on patrol.
//
// The door unlocked (0.6 s after the thief reached it with a key): the
// drawer is switched off for good and the thief walks out, through an
// animated door (0.4 s legs; the stage ends by a 0.5 s delayed call) or a
// plain one (its leaf turns in 0.2 s, then 0.1 s legs; the stage ends as
// the last leg starts). Then the camera moves to the next stage in 0.4 s
// and its drawer starts, or, after the last stage, OnMinigameFinish.
//
// Caught: drawing off, time back to 1, the drawing reset, the Failure
// haptic and, 0.3 s later, OnCaught. A caught thief stops the stage flow.
// Every delayed call belongs to the level's object and ends with it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "minigames/DrawEscape/Stage.h"

#include <vector>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeInputManager;
class DrawEscapePoliceBehaviour;
class DrawEscapeThiefBehaviour;

class DrawEscapeLevelManager : public engine::Component {
public:
    static constexpr const char* Unlock = "Unlock";
    static constexpr const char* Walk = "Walk";
    static constexpr const char* BossWalk = "BossWalk";

    static constexpr float CaughtDelaySeconds = 0.3f;
    static constexpr float CameraMoveSeconds = 0.4f;
    static constexpr float NudgeDistance = 0.7f;
    static constexpr float NudgeSeconds = 0.05f;
    static constexpr float AnimatedDoorLegSeconds = 0.4f;
    static constexpr float AnimatedDoorFinishSeconds = 0.5f;
    static constexpr float PlainDoorLegSeconds = 0.1f;
    static constexpr float DoorLeafSeconds = 0.2f;
    static constexpr float DoorLeafOpenYaw = -50.0f;
    static constexpr float ExitTurnSeconds = 0.1f;
    static constexpr float FeedbackDelaySeconds = 0.2f;
    static constexpr float PulseScale = 1.5f;
    static constexpr float PulseSeconds = 0.2f;
    static constexpr float KeyTurnDegrees = 45.0f;
    static constexpr float KeyTurnSeconds = 0.1f;
    static constexpr float StealableShownScale = 0.7f;
    static constexpr float StealableFadeSeconds = 0.2f;
    static constexpr engine::Color LockedFirstStageColor{1, 0, 0, 0.35f};
    static constexpr engine::Color LockedColor{1, 0, 0, 0.2f};
    static constexpr engine::Color OpenColor{0, 1, 0, 0.2f};
    static constexpr engine::Color DisguisedRadarColor{0, 1, 0, 1};
    static constexpr const char* NoStagesError = "DrawEscapeLevelManager: {0} has no stages; nothing to play";

    // Called once by the minigame, in this order, after activation.
    void Initialize(DrawEscapeInputManager* inputManager, engine::Camera* camera);
    void LateInitialize();

    void KeyFeedback();
    void OutfitFeedback();

    // The last stage was left.
    engine::Event<> OnMinigameFinish;
    // The thief was caught.
    engine::Event<> OnCaught;

    // ---- Template data ----
    engine::Ref<DrawEscapeThiefBehaviour> ThiefBehaviour;
    std::vector<Stage> _stages;
    std::vector<engine::Ref<DrawEscapePoliceBehaviour>> _polices;

    // ---- Set by Initialize ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<DrawEscapeInputManager> _inputManager;

    // ---- Run state ----
    // Points into _stages; none before Initialize.
    Stage* _currentStage = nullptr;
    // The next stage to enter: one past the current one.
    int _currentIndexOfStage = 0;

    // The index of the stage being played (-1 before the first).
    int CurrentStageIndex() const { return _currentIndexOfStage - 1; }

private:
    void UnlockDoor();
    void OnThiefCaught();
    void OnKeyCollect();
    void OnOutfitSwitch();
    void ResetDrawableArea();
    void ExitFromTheCurrentDoor(float time);
    void OnStageFinish();
    void EnterStage(int index);
    void AttachStageDrawer();
    void SetDoorParticles(const engine::Color& color);
    void SetDrawerEnabled(bool enabled);
    bool IsCaught() const;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
