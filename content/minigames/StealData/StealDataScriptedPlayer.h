#pragma once
// Plays either set by one held finger, as a person would: to win it holds
// while the owner's back is turned and lets go the moment he starts to
// turn; to lose it holds on through his look.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class StealData_Minigame;

namespace heist::content::stealdata {

class StealDataScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // A player notices the turn a few frames late.
    static constexpr int ReactionFrames = 3;
    // Frames a losing hold may go untaken by the game before it presses again.
    static constexpr int UnseenHoldFrames = 30;

    StealDataScriptedPlayer(StealData_Minigame& game, bool win) : _game(&game), _win(win) {}
    ~StealDataScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    bool OwnerTurning() const;

    engine::Ref<StealData_Minigame> _game;
    bool _win;
    bool _touching = false;
    int _seenTurning = 0;
    int _unseenFrames = 0;
    engine::Vector2 _finger;
};

} // namespace heist::content::stealdata
