#pragma once
// Plays a Climb level by touches only. On each beam it puts a finger down,
// pushes it to the side it wants and holds it there until the thief stands
// ready at that tip, then lets go: the winning script pushes towards the tip
// facing the next beam on every beam (each release a jump), the losing one
// climbs the same way until the beam with the live wire and there walks him
// into it.
#include "content/ScriptedPlayer.h"
#include "content/minigames/Climb/ClimbLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class Climb_Minigame;

namespace heist::content::climb {

class ClimbScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // How far the finger pushes, in joystick radii.
    static constexpr float Push = 0.6f;

    ClimbScriptedPlayer(Climb_Minigame& game, bool win);
    ~ClimbScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

private:
    const ClimbPlan* Plan() const;

    engine::Ref<Climb_Minigame> _game;
    bool _win = true;
    bool _touching = false;
    bool _pushed = false;
    bool _done = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::climb
