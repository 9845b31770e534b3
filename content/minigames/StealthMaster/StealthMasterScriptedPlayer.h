#pragma once
// Plays a StealthMaster room by touches only, as a person would. To win it
// holds a finger down and pushes the joystick towards the next point of the
// room's route, and lifts it (the thief turns to stone) whenever a cone
// could sweep over where he is or will be in a moment; it presses again
// once the way is clear. To lose it waits until the first officer's radar
// is on and walks into its cone.
#include "content/ScriptedPlayer.h"
#include "content/minigames/StealthMaster/StealthMasterRoomData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {
class StealthMasterMiniGameManager;
class StealthPoliceBehaviour;
} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts

namespace heist::content::stealthmaster {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;

class StealthMasterScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeFirstPress = 20;
    // A route point counts as reached this close.
    static constexpr float ReachedDistance = 0.3f;
    // Seconds ahead it looks for cones on the way.
    static constexpr float LookAheadSeconds = 0.6f;

    StealthMasterScriptedPlayer(SM::StealthMasterMiniGameManager& game, bool win);
    ~StealthMasterScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

    const std::vector<engine::Vector3>& Route() const { return _route; }
    // Whether a cone could reach the point soon (the scene as it stands and a moment on).
    static bool Threatened(const SM::StealthPoliceBehaviour& police, const engine::Vector3& point);

private:
    void Press();
    void Steer(const engine::Vector3& towards);

    engine::Ref<SM::StealthMasterMiniGameManager> _game;
    bool _win = true;
    std::vector<engine::Vector3> _route;
    size_t _next = 0;
    int _frames = 0;
    bool _touching = false;
    bool _done = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::stealthmaster
