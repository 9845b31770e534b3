#pragma once
// Plays a DotSync level from its level file's solution by touches only, as
// a person would: once the board is up it swipes each direction in turn, a
// drag of SwipePixels from the middle of the screen over a few frames, and
// lets the dots settle before the next one.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "minigames/DotSync/Direction.h"

#include <vector>

namespace DotSync {
class DotSyncMinigame;
}

namespace heist::content::dotsync {

class DotSyncScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr float SwipePixels = 150.0f;
    static constexpr int DragFrames = 5;
    // A player looks at where the dots went before the next swipe.
    static constexpr int SettleFrames = 12;
    static constexpr int FingerId = 0;

    DotSyncScriptedPlayer(DotSync::DotSyncMinigame& game, std::vector<DotSync::Direction> swipes);
    // The level's own solution.
    explicit DotSyncScriptedPlayer(DotSync::DotSyncMinigame& game);
    ~DotSyncScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= _swipes.size() && !_touching; }
    void Release() override;

    const std::vector<DotSync::Direction>& Swipes() const { return _swipes; }
    // The finger's way for a swipe, SwipePixels long.
    static engine::Vector2 SwipeVector(DotSync::Direction direction);

private:
    bool Settled() const;

    engine::Ref<DotSync::DotSyncMinigame> _game;
    std::vector<DotSync::Direction> _swipes;
    size_t _next = 0;
    int _dragFrame = 0;
    int _settleFrames = 0;
    bool _touching = false;
    engine::Vector2 _start;
    engine::Vector2 _finger;
};

} // namespace heist::content::dotsync
