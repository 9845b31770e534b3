#pragma once
// Plays a DogEscape track by touches only, as a person would: it watches
// the thief's place along the track and taps (one frame down, then up) as
// he reaches each tap of the level file's solution; the second of two close
// taps lands in the air and double-jumps. The losing script never taps, so
// the thief runs into every obstacle until the dog catches him.
#include "content/ScriptedPlayer.h"
#include "content/minigames/DogEscape/DogEscapeLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {
class DogEscapeMinigameManager;
}

namespace heist::content::dogescape {

class DogEscapeScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;

    // The track is the one the running level built (found by its name).
    DogEscapeScriptedPlayer(
        MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::DogEscapeMinigameManager& game, bool win);
    ~DogEscapeScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= _taps.size() && !_touching; }
    void Release() override;

    const std::vector<float>& Taps() const { return _taps; }
    // The index of the track the running level built; -1 before it exists.
    static int
    TrackIndexOf(MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::DogEscapeMinigameManager& game);

private:
    engine::Vector2 Finger() const;

    engine::Ref<MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::DogEscapeMinigameManager> _game;
    std::vector<float> _taps;
    size_t _next = 0;
    bool _touching = false;
};

} // namespace heist::content::dogescape
