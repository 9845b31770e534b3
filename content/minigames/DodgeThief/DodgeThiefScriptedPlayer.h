#pragma once
// Plays a DodgeThief level from its level file by touches only, as a
// person would: once the tap prompt shows it taps where the tap area is
// not covered (a floating bubble takes a press ahead of it), and taps
// again while the run has not started; then, at each obstacle
// once the limbs are handed over, it drags each limb's handle with its own
// finger until the limb's target sits where the file's solution puts it,
// and lets go. The losing script taps and never drags: the beams catch him.
#include "content/ScriptedPlayer.h"
#include "content/minigames/DodgeThief/DodgeThiefLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {
class DodgeThiefMinigameManager;
class DodgeThiefBodyPartBehaviour;
class ThiefBodyController;
} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts

namespace heist::content::dodgethief {

class DodgeThiefScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int TapFinger = 0;
    // A player takes a moment to see the prompt, and each handle before grabbing it.
    static constexpr int FramesBeforeTap = 12;
    static constexpr int FramesBeforeGrab = 4;
    static constexpr float MaxPixelsPerFrame = 24.0f;
    static constexpr float CloseEnough = 0.015f;
    static constexpr int MaxDragFrames = 240;

    // The level the running instance plays, or -1.
    static int LevelIndexOf(DT::DodgeThiefMinigameManager& game);

    DodgeThiefScriptedPlayer(DT::DodgeThiefMinigameManager& game, bool win);
    ~DodgeThiefScriptedPlayer() override;

    void Step() override;
    bool Done() const override {
        return _started && (!_win || _obstacle >= int(_plan ? _plan->Obstacles.size() : 0));
    }
    void Release() override;

    const LevelPlan* Plan() const { return _plan; }
    // The obstacles met so far (counting the one being played).
    int ObstaclesMet() const { return _obstacle; }
    // Leaves out the drags of obstacle `index` (a test's way to be caught there).
    void SkipObstacle(int index) { _skip = index; }

private:
    DT::ThiefBodyController* Thief() const;
    // A point whose press reaches the tap area first, if one of the tried ones does.
    std::optional<engine::Vector2> FreeTapPoint() const;
    void StepDrags(DT::ThiefBodyController& thief);
    engine::Vector2 HandleOnScreen(DT::DodgeThiefBodyPartBehaviour& limb) const;

    engine::Ref<DT::DodgeThiefMinigameManager> _game;
    const LevelPlan* _plan = nullptr;
    bool _win = true;
    bool _started = false;
    bool _tapDown = false;
    int _promptFrames = 0;
    bool _wasControlling = false;
    int _obstacle = 0;
    int _skip = -1;
    int _limb = 0;
    int _waitFrames = 0;
    int _dragFrames = 0;
    bool _dragging = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::dodgethief
