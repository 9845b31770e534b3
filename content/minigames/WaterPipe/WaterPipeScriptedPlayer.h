#pragma once
// Solves a WaterPipe grid by taps only, as a person would: it taps each
// piece showing the light (wrong) look once, waiting for each turn to end.
// There is no way to lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace GameMechBehaviours::MiniGames::WaterPipe {
class PipeCellBehaviour;
class WaterPipeMinigameManager;
} // namespace GameMechBehaviours::MiniGames::WaterPipe

namespace heist::content::waterpipe {

class WaterPipeScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforeTap = 12;
    static constexpr int FramesHeld = 3;
    static constexpr int FingerId = 0;

    explicit WaterPipeScriptedPlayer(
        GameMechBehaviours::MiniGames::WaterPipe::WaterPipeMinigameManager& game);
    ~WaterPipeScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    GameMechBehaviours::MiniGames::WaterPipe::PipeCellBehaviour* NextWrong() const;

    engine::Ref<GameMechBehaviours::MiniGames::WaterPipe::WaterPipeMinigameManager> _game;
    int _frames = 0;
    int _held = 0;
    bool _touching = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::waterpipe
