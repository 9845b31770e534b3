/*
 * Sets up a run and settles how it ends. InitializeGamePlay builds the street and hands its
 * officers their tuning, while SetThief activates one skin and wires its intro relay, camera and
 * movement. The relay's event then lets the movement accept the first tap. FinishGame and
 * ThiefCaught share the outcome field: whichever comes first sets it, halts the officers and
 * raises the matching event.
 */
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

void ThiefRunner_Gameplay::InitializeGamePlay(int levelIndex) {
    _outcome = Outcome::None;
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levels.size());
    // The double modulo also brings negative indices into range: with 3 levels, 7 gives 1 and -1
    // gives -1, then 2. The count is a signed int so that the remainder of a negative index stays
    // signed.
    _currentIndex = ((levelIndex % count) + count) % count;
    engine::Ref<engine::GameObject> level =
        engine::Instantiate(_levels[size_t(_currentIndex)], GetGameObject());
    auto* data = level ? level->GetComponent<ThiefRunner_Level>() : nullptr;
    if (!data) {
        engine::Log::Error("ThiefRunner_Gameplay: level template {0} has no level component",
                           _levels[size_t(_currentIndex)].Name());
        return;
    }
    _currentLevel = data;
    level->SetActive(true);
    // Replaces the container's whole position: only the distance along world forward comes from
    // the level.
    if (auto* start = _startContainer.Get())
        start->SetPosition(engine::Vector3::Forward() * data->_startPosition);
    isWaitingForTap = false;
    for (auto& p : data->_polices)
        if (auto* police = p.Get()) {
            if (auto* body = police->_body.Get()) body->SetVelocity(engine::Vector3::Zero());
            // These values overwrite the speed and threshold the officer brought from the street
            // template, so tune them on this component.
            police->_speed = _policeSpeed;
            police->_distanceThresold = _distanceThresold;
        }
    LinkLevelEnd();
}

void ThiefRunner_Gameplay::LinkLevelEnd() {
    auto* level = _currentLevel.Get();
    if (!level) return;
    // Every skin gets the links, not just the chosen one, so this works whether SetThief runs
    // before or after it. An empty level field leaves the skin's own reference in place.
    for (auto& t : _thiefs)
        if (auto* thief = t.Get()) {
            if (level->_finishCharacter) thief->_levelEndCharacterAnimator = level->_finishCharacter;
            if (level->_finishSpot) thief->_levelEndAnimTransform = level->_finishSpot;
        }
}

void ThiefRunner_Gameplay::SetThief() {
    for (auto& t : _thiefs) {
        auto* thief = t.Get();
        if (!thief) continue;
        // Every skin stops listening, whichever was active: a second call changes nothing.
        if (auto* movement = thief->_movement.Get()) movement->DeInit();
        if (auto* relay = thief->_animEventTriggerDetector.Get())
            relay->AnimEventOccuredNonParam.Detach(this, &ThiefRunner_Gameplay::WaitForTap);
        thief->GetGameObject()->SetActive(false);
    }
    if (_thiefs.empty()) {
        engine::Log::Error(NoThiefsError);
        return;
    }
    int index = 0;
    if (auto* rewarded = GameManager::RewardedObjectManager())
        index = rewarded->GetSelectedItem(Managers::MiniGameTypes::ThiefRunner);
    // An empty slot at a valid index also falls back to skin 0, which may be empty itself and is
    // therefore checked again below.
    if (index < 0 || size_t(index) >= _thiefs.size() || !_thiefs[size_t(index)]) {
        engine::Log::Error("ThiefRunner_Gameplay: the selected skin {0} is not one of the {1}; skin 0 runs",
                           index, _thiefs.size());
        index = 0;
    }
    auto* thief = _thiefs[size_t(index)].Get();
    if (!thief) {
        engine::Log::Error(NoThiefsError);
        return;
    }
    _thief = thief;
    thief->GetGameObject()->SetActive(true);
    // Init clears the arrest flag and connects the sensor, so it comes before the movement starts
    // listening to input.
    thief->Init(this);
    _animEvent = thief->_animEventTriggerDetector;
    _cameraAnim = thief->_cameraAnimator;
    if (auto* relay = _animEvent.Get())
        relay->AnimEventOccuredNonParam.Attach(this, &ThiefRunner_Gameplay::WaitForTap);
    _movement = thief->_movement;
    isWaitingForTap = false;
    // The loop above unsubscribed this movement too; Init subscribes it again and passes the thief
    // speed from this component.
    if (auto* movement = _movement.Get()) movement->Init(this, _thiefSpeed);
}

void ThiefRunner_Gameplay::WaitForTap() {
    isWaitingForTap = true;
    if (auto* movement = _movement.Get()) movement->WaitForTap();
}

bool ThiefRunner_Gameplay::FinishGame() {
    if (_outcome != Outcome::None) {
        engine::Log::Warning("ThiefRunner: the finish line after the run was decided is ignored");
        return false;
    }
    // Set before anything is raised, so a handler or an officer that asks during the event already
    // sees the run as decided.
    _outcome = Outcome::Won;
    if (auto* movement = _movement.Get()) movement->FinishMovement();
    GameFinished.Raise();
    if (auto* camera = _cameraAnim.Get()) camera->SetTrigger("LevelCompleted");
    // Officers without a reference are skipped; the rest stop even if they never started chasing.
    if (auto* level = _currentLevel.Get())
        for (auto& p : level->_polices)
            if (auto* police = p.Get()) police->StopForWin();
    return true;
}

void ThiefRunner_Gameplay::ThiefCaught() {
    if (_outcome != Outcome::None) {
        engine::Log::Warning("ThiefRunner: an arrest after the run was decided is ignored");
        return;
    }
    // The thief's own movement is not stopped here: Busted does that before it calls this method.
    _outcome = Outcome::Caught;
    if (auto* level = _currentLevel.Get())
        for (auto& p : level->_polices)
            if (auto* police = p.Get()) police->StopForArrest();
    GameFailed.Raise();
}
