#pragma once
// Picks either lock by touches only, as a person would: for each pin it
// waits until the pick stands under it and the pin follows, reads where the
// pin's sweet point is, puts a finger down, drags the length that brings the
// pin inside its band (a few pixels a frame), holds still for 0.3 s and
// lifts. A pin that did not set is dragged again.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {
class LockPickMinigameManager;
class LockPickingManager;
} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts

namespace heist::content::lockpick {

namespace LP = MiniGame::LockPick_Minigame::LockPick_Scripts;

class LockPickScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // A player looks before dragging.
    static constexpr int FramesBeforeDrag = 8;
    static constexpr float MaxPixelsPerFrame = 6.0f;
    static constexpr float HoldSeconds = 0.3f;

    explicit LockPickScriptedPlayer(LP::LockPickMinigameManager& game);
    ~LockPickScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // The drag, in pixels along the variant's axis, that brings the current pin to its sweet point.
    float PixelsToSweetPoint() const;

private:
    enum class Phase { Waiting, Dragging, Holding };

    LP::LockPickingManager* Picking() const;
    bool Ready() const;

    engine::Ref<LP::LockPickMinigameManager> _game;
    Phase _phase = Phase::Waiting;
    int _readyFrames = 0;
    int _pin = -1;
    float _left = 0;
    double _holdUntil = 0;
    engine::Vector2 _finger;
    bool _touching = false;
};

} // namespace heist::content::lockpick
