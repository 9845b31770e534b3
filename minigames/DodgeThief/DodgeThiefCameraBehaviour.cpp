/*
 * Keeps one thief's progress through the list of obstacles. Initialize rewinds the count and hands
 * the thief to each obstacle, so it comes before the first ObstaclePassed.
 */
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"

#include "engine/core/GameObject.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

void DodgeThiefCameraBehaviour::Initialize(ThiefBodyController* thief) {
    Animator = GetComponent<engine::Animator>();
    _thiefBodyController = thief;
    _currentPassedLaserObstacleIndex = 0;
    for (auto& ref : _laserObstacleBehaviours)
        if (auto* obstacle = ref.Get()) obstacle->Initialize(thief);
}

void DodgeThiefCameraBehaviour::ObstaclePassed() {
    int count = int(_laserObstacleBehaviours.size());
    // With three obstacles, calls one to three move the index from 0 to 3 and the fourth raises
    // OnFinish. The index stays at 3, so a further call would raise it again.
    if (_currentPassedLaserObstacleIndex >= count) {
        OnFinish.Raise();
        return;
    }
    auto* thief = _thiefBodyController.Get();
    // A missing thief counts as horizontal, so the obstacle is still hidden.
    bool horizontal = !thief || thief->LevelType == LevelType::Horizontal;
    if (horizontal)
        if (auto* obstacle = _laserObstacleBehaviours[size_t(_currentPassedLaserObstacleIndex)].Get())
            obstacle->GetGameObject()->SetActive(false);
    ++_currentPassedLaserObstacleIndex;
}

void DodgeThiefCameraBehaviour::DeactivateAnimator() {
    if (auto* a = Animator.Get()) a->SetEnabled(false);
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
