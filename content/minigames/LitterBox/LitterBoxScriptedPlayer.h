#pragma once
// Cleans the box by touches, as a person would. Once the intro has handed
// the scoop over it presses and keeps the finger down; for the lump
// nearest the bin it brings the scoop round beside the lump, lines the
// tray up on the lump's far side from the bin, sweeps it (riding on the
// tray or pushed ahead) towards the bin and tips the tray there, then
// takes the next lump. It reads the scene to aim; the same build plays the
// same cleaning. There is no losing script: nothing here can be lost.
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {
class LitterBoxMinigameManager;
}

namespace heist::content::litterbox {

class LitterBoxScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // Pixels a frame the finger moves, at most.
    static constexpr float MovePixels = 4.0f;
    static constexpr float SweepPixels = 2.0f;
    static constexpr float GiveUpSeconds = 8.0f;

    explicit LitterBoxScriptedPlayer(
        MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager& game)
        : _game(&game) {}
    ~LitterBoxScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    enum class Leg { Aside, Along, LineUp, Sweep, Tip };

    bool PickLump();
    // Moves the finger so the scoop's target heads for `goal`; true once it is there.
    bool Toward(const engine::Vector3& goal, float pixels);
    engine::Vector3 TargetPosition() const;

    engine::Ref<MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager> _game;
    bool _touching = false;
    engine::Vector2 _finger;
    engine::Ref<engine::GameObject> _lump;
    Leg _leg = Leg::Aside;
    float _lane = 0;
    float _onLump = 0;
    float _onLeg = 0;
    int _skip = 0;
};

} // namespace heist::content::litterbox
