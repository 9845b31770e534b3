#pragma once
// Tunes a SpectrumFixer level from its script by touches only, as a person
// would: it looks for a moment, presses, drags upwards until the knob has
// taken the step's pixels (aiming by the knob's accumulated drag, so a
// frame of lag or a lost delivery does not throw it off), holds still so
// the radio sees the value, and lifts. The second knob's step waits until
// the hand has reached it. There is no way to lose, so there is no losing
// script.
#include "content/ScriptedPlayer.h"
#include "content/minigames/RadioFixer/RadioFixerLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {
class SpectrumFixerMinigameManager;
class RadioController;
} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts

namespace heist::content::spectrumfixer {

namespace SF = MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts;

class SpectrumFixerScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforeStep = 10;
    static constexpr int FingerId = 0;
    // A step that has not landed after this many frames is let go.
    static constexpr int MaxFramesPerStep = 60 * 10;

    SpectrumFixerScriptedPlayer(SF::SpectrumFixerMinigameManager& game, const LevelPlan& level);
    ~SpectrumFixerScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= _level.Solution.size() && _phase == Phase::Waiting; }
    void Release() override;

private:
    enum class Phase { Waiting, Dragging, Holding };

    SF::RadioController* Controller() const;
    bool ReadyFor(const DragStep& step) const;
    void Lift();

    engine::Ref<SF::SpectrumFixerMinigameManager> _game;
    LevelPlan _level;
    size_t _next = 0;
    Phase _phase = Phase::Waiting;
    int _frames = 0;
    engine::Vector2 _finger;
    bool _touching = false;
};

} // namespace heist::content::spectrumfixer
