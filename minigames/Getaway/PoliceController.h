#pragma once
// The police convoy behind the player's car: it drives forward like the car
// (the same ramp) and closes in one step position on each of the first two
// hits.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class PoliceController : public engine::Component {
public:
    static constexpr float StepSeconds = 0.3f;

    void MoveForward_Start();
    void MoveForward_Stop();
    void MoveForward_StartSlowly(float completeTime);
    void Move_Forward();
    void MoveOneStep(int step);

    bool IsDriving() const { return _driving; }
    float CurrentForwardSpeed() const { return _currentForwardSpeed; }

    void Update() override { OnUpdate.Raise(); }
    void OnDestroy() override { MoveForward_Stop(); }

    engine::Event<> OnUpdate;

    // ---- Template data ----
    std::vector<engine::Ref<engine::Transform>> positions;
    engine::Ref<engine::Transform> _policeCarsParent;
    engine::Ref<engine::Transform> _policeCars;
    float _startSpeed = 12.0f;

private:
    float _currentForwardSpeed = 0.0f;
    bool _driving = false;
    uint64_t _rampTween = 0;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
