#pragma once
// The play: the street of the level index (modulo the list) under this
// object, the chosen skin (the rewarded item; an index past the skins plays
// skin 0), and the outcome. The outcome is decided once: the first of the
// finish line and an arrest stands and the other does nothing.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

#include <vector>

class ThiefRunner_Gameplay : public engine::Component {
public:
    enum class Outcome { None, Won, Caught };

    static constexpr const char* NoLevelsError =
        "ThiefRunner_Gameplay: the level list is empty; nothing to play";
    static constexpr const char* NoThiefsError =
        "ThiefRunner_Gameplay: there is no thief skin; nothing to run";

    void InitializeGamePlay(int levelIndex);
    void SetThief();
    // Relay of the intro animation's event.
    void WaitForTap();
    // The finish line: false when the run was already decided.
    bool FinishGame();
    void ThiefCaught();

    bool IsDecided() const { return _outcome != Outcome::None; }
    Outcome DecidedOutcome() const { return _outcome; }
    bool IsWaitingForTap() const { return isWaitingForTap; }
    ThiefRunner_Level* CurrentLevel() const { return _currentLevel.Get(); }
    int CurrentLevelIndex() const { return _currentIndex; }
    ThiefRunner_ThiefController* Thief() const { return _thief.Get(); }
    ThiefRunner_ThiefMovement* Movement() const { return _movement.Get(); }
    engine::Animator* CameraAnimator() const { return _cameraAnim.Get(); }

    engine::Event<> GameFinished;
    engine::Event<> GameFailed;

    // ---- Template data ----
    std::vector<engine::Ref<ThiefRunner_ThiefController>> _thiefs;
    std::vector<engine::Template> _levels;
    engine::Ref<engine::Transform> _startContainer;
    float _policeSpeed = 5.0f;
    float _thiefSpeed = 6.0f;
    float _distanceThresold = 1.0f;

private:
    void LinkLevelEnd();

    engine::Ref<ThiefRunner_ThiefMovement> _movement;
    engine::Ref<ThiefRunner_Level> _currentLevel;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEvent;
    engine::Ref<engine::Animator> _cameraAnim;
    engine::Ref<ThiefRunner_ThiefController> _thief;
    bool isWaitingForTap = false;
    int _currentIndex = 0;
    Outcome _outcome = Outcome::None;
};
