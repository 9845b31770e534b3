#pragma once
// The camera rig of one thief. Its "ShowVault" animation shows the vault
// and ends with the "StartGame" event; it counts the obstacles passed
// (hiding each in horizontal levels) and raises OnFinish on the call after
// the last one, which comes after the finish line.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class LaserObstacleBehaviour;
class ThiefBodyController;

class DodgeThiefCameraBehaviour : public engine::Component {
public:
    void Initialize(ThiefBodyController* thief);
    void ObstaclePassed();
    // ---- Animation events ----
    void StartGame() { OnStartGame.Raise(); }
    void DeactivateAnimator();

    int PassedObstacles() const { return _currentPassedLaserObstacleIndex; }

    // ---- Template data ----
    std::vector<engine::Ref<LaserObstacleBehaviour>> _laserObstacleBehaviours;
    engine::Ref<engine::Camera> Camera;

    // ---- Run state ----
    engine::Ref<engine::Animator> Animator;
    engine::Ref<ThiefBodyController> _thiefBodyController;

    engine::Event<> OnFinish;
    engine::Event<> OnStartGame;

private:
    int _currentPassedLaserObstacleIndex = 0;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
