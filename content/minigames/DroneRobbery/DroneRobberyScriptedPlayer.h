#pragma once
// Flies the drone by touches only, as a person would: once the drone is up
// and the camera follows, it puts a finger on the joystick's pad and keeps
// it down, pushing the stick toward the first loot object not caught yet
// (reading where the drone and the object stand, as a player reads the
// screen), braking as it nears it, then toward the opened window. After the
// turn it pushes the mirrored way, as the player must. The room cannot be
// lost, so there is only this script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {
class DroneRobberyMinigameManager;
} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts

namespace heist::content::dronerobbery {

namespace DR = MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;

class DroneRobberyScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // Wanted speed per unit of distance left, and stick per unit of speed error.
    static constexpr float ApproachGain = 1.6f;
    static constexpr float SteerGain = 0.6f;

    explicit DroneRobberyScriptedPlayer(DR::DroneRobberyMinigameManager& game);
    ~DroneRobberyScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // Where the drone heads now: the next loot object, then the window; none once it is out.
    std::optional<engine::Vector3> Goal() const;

private:
    bool Flying() const;
    bool PadOnScreen(engine::Vector2& center, float& radius) const;

    engine::Ref<DR::DroneRobberyMinigameManager> _game;
    bool _touching = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::dronerobbery
