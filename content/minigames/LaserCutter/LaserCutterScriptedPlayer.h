#pragma once
// Plays a LaserCutter level by one finger only, as a person would: once the
// laser is up it presses, then drags so that the tool runs to each red
// activator still unfired in turn, reading where the tool stands each frame,
// and lets go when the plunger comes. There is no way to lose, so there is
// no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {
class ClipperActivator;
class LaserCutterMiniGameManager;
} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts

namespace heist::content::lasercutter {

class LaserCutterScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforeTouch = 10;
    static constexpr int FingerId = 0;
    // Most pixels the finger moves in a frame.
    static constexpr float MaxPixelsPerFrame = 14.0f;

    explicit LaserCutterScriptedPlayer(
        MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::LaserCutterMiniGameManager& game);
    ~LaserCutterScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // The activator it heads for; null when all have fired.
    MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::ClipperActivator* NextTarget() const;

private:
    bool Over() const;

    engine::Ref<MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::LaserCutterMiniGameManager> _game;
    int _readyFrames = 0;
    bool _touching = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::lasercutter
