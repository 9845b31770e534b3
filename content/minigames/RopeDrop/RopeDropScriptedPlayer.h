#pragma once
// Plays a RopeDrop level by touches only, as a person would: the winning
// script holds the finger down from the start, lifts it as the thief
// passes each release height of the level file and presses again once he
// is back at the wall; the losing one taps (one frame down, one up), so he
// creeps down the wall into the first obstacle.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace RopeDrop {
class RopeDropMinigameManager;
}

namespace heist::content::ropedrop {

class RopeDropScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;

    RopeDropScriptedPlayer(::RopeDrop::RopeDropMinigameManager& game, bool win);
    ~RopeDropScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

    // The index of the level the running instance built; -1 before it exists.
    static int LevelIndexOf(::RopeDrop::RopeDropMinigameManager& game);

private:
    void LoadScript();
    void Press();
    engine::Vector2 Finger() const;

    engine::Ref<::RopeDrop::RopeDropMinigameManager> _game;
    bool _win = true;
    std::vector<float> _releases;
    size_t _next = 0;
    bool _touching = false;
    bool _done = false;
    bool _loaded = false;
};

} // namespace heist::content::ropedrop
