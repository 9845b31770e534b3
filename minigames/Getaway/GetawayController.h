#pragma once
// The chase. Init builds the road of the level index (modulo the roads),
// picks the car of the selected skin, hangs the camera on it and starts the
// start routine: the car's start animation, then a 0.7 s speed ramp of car
// and police, then, 0.7 s later, steering and traffic. Each traffic car hit
// costs a life and brings the police a step closer; the third ends the chase
// (Failed 1.5 s later). The finish line scores at once and raises Finished
// 2 s later. The outcome is decided once: whichever of the finish and the
// third hit comes first holds, the other is logged and ignored.
//
// Deferred work (the ramp's follow-up, the fail delay, the finish routine)
// lives on this component and dies with the chase.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/PlayerController.h"
#include "minigames/Getaway/PoliceController.h"

#include <vector>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class GetawayController : public engine::Component {
public:
    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* EndTrigger = "End";
    static constexpr float RampSeconds = 0.7f;
    static constexpr float ControlDelaySeconds = 0.7f;
    static constexpr float FailDelaySeconds = 1.5f;
    static constexpr float FinishDelaySeconds = 2.0f;
    static constexpr const char* NoRoadsError = "GetawayController: the road list is empty; nothing to play";

    enum class Outcome { None, Finished, Failed };

    static GetawayController* Instance() { return _instance.Get(); }

    void Init(int levelIndex);
    void OnCrash();
    // The finish line's bound event.
    void FinishMiniGame();

    bool StartAnimationEnded() const { return _startAnimationEnded; }
    void SetStartAnimationEnded(bool ended) { _startAnimationEnded = ended; }
    engine::Camera* MiniGameCamera() const { return _miniGameCamera.Get(); }
    engine::ui::Canvas* MiniGameCanvas() const { return _miniGameCanvas.Get(); }
    int CurrentCrash() const { return _currentCrash; }
    int LifeLimit() const { return _lifeLimit; }
    Outcome DecidedOutcome() const { return _outcome; }
    // Steering and traffic are on (0.7 s after the ramp began).
    bool ChaseRunning() const { return _chaseRunning; }
    GetawayLevel* CurrentLevel() const { return _currentLevel.Get(); }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    PlayerController* Player() const { return _playerController.Get(); }
    PoliceController* Police() const { return _policeController.Get(); }
    GameMechBehaviours::GameItems::DragInputHandler* InputHandler() const { return _inputHandler.Get(); }

    void OnDestroy() override;

    engine::Event<> Finished;
    engine::Event<> Failed;
    engine::Event<> Scored;

    // ---- Template data ----
    engine::Ref<engine::Camera> _miniGameCamera;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    std::vector<engine::Template> _levels;
    engine::Ref<PoliceController> _policeController;
    std::vector<engine::Ref<PlayerController>> _playerControllers;

private:
    engine::Routine StartSequence();
    engine::Routine FinishSequence();
    void StopTheChase();
    int SelectedItem() const;

    static inline engine::Ref<GetawayController> _instance;

    const int _lifeLimit = 3;
    int _currentCrash = 0;
    bool _startAnimationEnded = false;
    bool _chaseRunning = false;
    int _currentLevelIndex = -1;
    Outcome _outcome = Outcome::None;
    engine::Ref<GetawayLevel> _currentLevel;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<engine::Animator> _animationParentAnimator;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
