#pragma once
// The run: it builds the track of the level, dresses the thief in the
// selected skin set, plays the start animation and, at its end, starts the
// thief, the dog and the camera. Stumbles count from -2: the 3rd, 4th and
// 5th bring the dog to follower points 1, 2 and 3, the 6th lets it catch
// the thief. Finish and fail share one ending: the first holds, the other
// is logged and ignored. Tutorial points slow time and show the hand until
// the player does what the point teaches or leaves it.
//
// The finish and fail delays are tweens hosted on this object, on scaled
// time: they end with it, and a tutorial's slow motion stretches them too.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/DogEscape/TutorialPointController.h"

#include <vector>

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class CameraController;
class DogEscapeLevel;
class FollowerDogController;
class PlayerController;

class DogEscapeController : public engine::Component {
public:
    using TutorialType = TutorialPointController::TutorialType;

    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* FinishTrigger = "Finish";
    static constexpr int MistakeLimit = 3;
    static constexpr int FirstMistake = -2;
    static constexpr float FinishSceneryDelay = 0.2f;
    static constexpr float FinishWalkSeconds = 0.5f;
    static constexpr float FinishReportDelay = 1.95f;
    static constexpr float FailReportDelay = 2.0f;
    static constexpr float PassHapticGap = 0.08f;
    static constexpr const char* NoLevelsError =
        "DogEscapeController: the track list is empty; nothing to run";

    static DogEscapeController* Instance() { return _instance.Get(); }

    void Init(int levelIndex);
    // Shows the set of skin item `selectedItem` and drives it; an item with no
    // set (neither 0 nor 1) is logged and the default set plays.
    void ChooseSkin(int selectedItem);
    void StartTheGame();
    void FinishTheGame();
    void Fail();
    void OnStumble(engine::Transform* afterHitPos);
    void OnFirstJump();
    void OnSecondJump();
    void OnObstaclePass();
    void OnCollectibleTaken();
    void TutorialStart(TutorialType type);
    void TutorialStop(TutorialType type, bool failed);

    engine::Camera* MiniGameCamera() const;
    engine::ui::Canvas* MiniGameCanvas() const { return _miniGameCanvas.Get(); }

    // ---- Run state, read by tests and the scripted player ----
    PlayerController* CurrentPlayer() const;
    engine::Animator* ThiefVisualAnimator() const { return _thiefVisualAnimator.Get(); }
    engine::Animator* ThiefParentVisualAnimator() const { return _thiefParentVisualAnimator.Get(); }
    DogEscapeLevel* CurrentLevel() const;
    int CurrentMistake() const { return _currentMistake; }
    bool IsGameOver() const { return _gameOver; }
    bool IsFinished() const { return _finished; }
    bool IsRunning() const { return _running; }
    bool IsTutorialStarted() const { return _tutorialStarted; }
    TutorialType CurrentTutorialType() const { return _tutorialType; }

    engine::Event<> OnFinish;
    engine::Event<> OnScore;
    engine::Event<> OnFail;

    // ---- Template data ----
    engine::Ref<CameraController> _cameraController;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Ref<FollowerDogController> _dogController;
    engine::Ref<TutorialPointController> _tutorialPointController;
    std::vector<engine::Ref<engine::GameObject>> _defaultCharacter;
    engine::Ref<engine::Animator> _defaultThiefVisualAnimator;
    engine::Ref<engine::Animator> _defaultThiefParentVisualAnimator;
    engine::Ref<PlayerController> _defaultPlayerController;
    std::vector<engine::Ref<engine::GameObject>> _firstRewardedCharacter;
    engine::Ref<engine::Animator> _rewardedThiefVisualAnimator;
    engine::Ref<engine::Animator> _rewardedThiefParentVisualAnimator;
    engine::Ref<PlayerController> _rewardedPlayerController;
    std::vector<engine::Template> _levels;
    std::vector<engine::Ref<engine::GameObject>> _animationCloseObjects;
    engine::Ref<engine::Animator> _dogVisualAnimator;

private:
    // The finish or the fail already holds: `what` is logged and ignored.
    bool Ended(const char* what) const;
    void StartAnimation();
    void StopRun();

    static inline engine::Ref<DogEscapeController> _instance;

    engine::Ref<engine::Animator> _thiefParentVisualAnimator;
    engine::Ref<engine::Animator> _thiefVisualAnimator;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<DogEscapeLevel> _currentLevel;
    int _mistakeLimit = MistakeLimit;
    int _currentMistake = FirstMistake;
    bool _gameOver = false;
    bool _finished = false;
    bool _running = false;
    bool _tutorialStarted = false;
    TutorialType _tutorialType = TutorialType::FirstJump;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
