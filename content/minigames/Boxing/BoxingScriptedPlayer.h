#pragma once
// Taps the middle of the screen, a punch at a time, until the opponent has
// fallen and the slow motion is over, by injected touches only.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "minigames/Prototypes/PunchTheGuy.h"

namespace heist::content::boxing {

class BoxingScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 1;
    static constexpr int FramesHeld = 2;
    // A little over the 0.3 s a punch takes, so no tap is wasted.
    static constexpr int FramesBetweenTaps = 24;

    explicit BoxingScriptedPlayer(MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::EnemyBehaviour& enemy);
    ~BoxingScriptedPlayer() override;
    BoxingScriptedPlayer(const BoxingScriptedPlayer&) = delete;
    BoxingScriptedPlayer& operator=(const BoxingScriptedPlayer&) = delete;

    void Step() override;
    // The opponent is down and time runs at 1 again.
    bool Done() const override;
    void Release() override;
    int Taps() const { return _taps; }

private:
    engine::Ref<MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::EnemyBehaviour> _enemy;
    engine::Vector2 _finger;
    bool _touching = false;
    int _held = 0;
    int _frames = 0;
    int _taps = 0;
};

} // namespace heist::content::boxing
