#pragma once
// Aims and flicks by touches only, as a person would: while a match is
// ready it puts a finger down, drags it so the crosshair glides to its goal
// (reading where the aim point and the barrels stand, as a player reads the
// screen) and lifts it there. To win it aims at each barrel still standing
// in turn; to lose it aims five times at the emptiest corner of the aim
// box, then at barrels with the matches left, which can no longer make four.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {
class MatchAndFlickMinigameManager;
} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts

namespace heist::content::matchandflick {

namespace MF = MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts;

class MatchAndFlickScriptedPlayer : public ScriptedPlayer {
public:
    enum Script { Win, Lose };
    static constexpr int FingerId = 0;
    static constexpr int LosingMisses = 5;
    // The most a finger moves in a frame, as a share of the screen's height.
    static constexpr float MaxStepShare = 0.03f;
    // Close enough to lift the finger.
    static constexpr float Tolerance = 0.04f;
    // Frames of drag without the aim moving before the finger is lifted.
    static constexpr int UnheardFrames = 30;

    explicit MatchAndFlickScriptedPlayer(MF::MatchAndFlickMinigameManager& game, Script script = Win);
    ~MatchAndFlickScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

    // Where the next flick goes; none while no match is ready.
    std::optional<engine::Vector3> Goal() const;
    int Flicks() const { return _flicks; }

private:
    bool Ready() const;
    engine::Vector3 EmptiestCorner() const;

    engine::Ref<MF::MatchAndFlickMinigameManager> _game;
    Script _script;
    bool _touching = false;
    int _flicks = 0;
    engine::Vector2 _finger;
    engine::Vector3 _lastAim;
    int _unheldFrames = 0;
};

} // namespace heist::content::matchandflick
