#pragma once
// Plays a ThiefRunner street by touches only: once the intro is over it puts
// a finger down (the tap that starts the run) and keeps it there, dragging
// sideways until the thief's target stands in the lane its script wants:
// the street's solution lanes by the distance run to win, the lane of the
// street's "losing" officer to be arrested.
#include "content/ScriptedPlayer.h"
#include "content/minigames/ThiefRunner/ThiefRunnerLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class ThiefRunner_Manager;

namespace heist::content::thiefrunner {

class ThiefRunnerScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr float MaxPixelsPerFrame = 24.0f;
    static constexpr int FingerId = 0;

    ThiefRunnerScriptedPlayer(ThiefRunner_Manager& game, bool win);
    ~ThiefRunnerScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

private:
    const StreetPlan* Street() const;

    engine::Ref<ThiefRunner_Manager> _game;
    bool _win = true;
    bool _touching = false;
    bool _done = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::thiefrunner
