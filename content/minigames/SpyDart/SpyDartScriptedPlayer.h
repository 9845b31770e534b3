#pragma once
// Plays the corridor by touches only, as a person would: once the steering
// is on it presses and keeps the finger down, and drags a few pixels a frame
// to bring the boomerang onto the way through the next obstacle (the
// corridor's route, read as a player reads the gaps); the losing script
// drags it down into the first crate instead.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {
class SpyDartMinigameManager;
} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts

namespace heist::content::spydart {

namespace SD = MiniGame::SpyDart_Minigame::SpyDart_Scripts;

class SpyDartScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeTouch = 4;
    // The share of the way to the wanted point a frame's drag asks for, and the most pixels a frame.
    static constexpr float Gain = 0.35f;
    static constexpr float MaxPixelsPerFrame = 30.0f;

    SpyDartScriptedPlayer(SD::SpyDartMinigameManager& game, bool win);
    ~SpyDartScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // Where the boomerang wants to be across the corridor at the carrier's depth z.
    engine::Vector2 WantedAt(float z) const;

private:
    engine::Ref<SD::SpyDartMinigameManager> _game;
    bool _win;
    bool _touching = false;
    int _readyFrames = 0;
    engine::Vector2 _finger;
};

} // namespace heist::content::spydart
