#pragma once
// Plays a SafeExplode level by one finger only, as a person would: once
// digging is on it presses on the collected ball and digs along the level's
// dig path at a steady pace, never more than a little below the lowest
// collected ball (it waits for the balls to follow), and lets go at the
// path's end. There is no way to lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "content/minigames/SafeExplode/SafeExplodeLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {
class SafeExplodeMinigameManager;
}

namespace heist::content::safeexplode {

class SafeExplodeScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FramesBeforeTouch = 10;
    static constexpr int FingerId = 0;
    static constexpr float DigSpeed = 2.5f;
    // How far below the lowest collected ball the finger may dig.
    static constexpr float Lead = 0.9f;

    explicit SafeExplodeScriptedPlayer(
        MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::SafeExplodeMinigameManager& game);
    ~SafeExplodeScriptedPlayer() override;

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    bool Over() const;
    engine::Vector3 PathPoint(float distance) const;
    float PathLength() const;
    float LowestCollectedY() const;

    engine::Ref<MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::SafeExplodeMinigameManager> _game;
    const LevelPlan* _plan = nullptr;
    int _readyFrames = 0;
    float _travelled = 0.0f;
    bool _touching = false;
    bool _ended = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::safeexplode
