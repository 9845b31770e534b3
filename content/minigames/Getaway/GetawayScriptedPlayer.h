#pragma once
// Plays a Getaway road from its script (the level file's "solution", or
// "losing" to crash) by touches only: once steering is on it puts a finger
// down and, as the car reaches each lane change's distance, drags sideways
// until the car stands in that lane, a few dozen pixels a frame at most (a
// quick flick, so lane changes leave skid marks).
#include "content/ScriptedPlayer.h"
#include "content/minigames/Getaway/GetawayLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {
class GetawayMiniGameManager;
class GetawayController;
} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts

namespace heist::content::getaway {

namespace GW = MiniGame::Getaway_Minigame::Getaway_Scripts;

class GetawayScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr float MaxPixelsPerFrame = 30.0f;
    static constexpr int FingerId = 0;

    GetawayScriptedPlayer(GW::GetawayMiniGameManager& game, bool win);
    ~GetawayScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _resolved && _next >= _script.size() && _settled; }
    void Release() override;

    // The lane changes it plays; empty until the road is known.
    const std::vector<LaneChange>& Script() const { return _script; }
    // The road's script exists (it has a road with a tag).
    bool Resolve();

private:
    GW::GetawayController* Controller() const;

    engine::Ref<GW::GetawayMiniGameManager> _game;
    bool _win = true;
    bool _resolved = false;
    std::vector<LaneChange> _script;
    size_t _next = 0;
    int _targetLane = StartLane;
    bool _settled = true;
    bool _touching = false;
    engine::Vector2 _finger;
};

} // namespace heist::content::getaway
