#pragma once
// Plays a SandPaint level by touches only, as a person would: for each area
// it taps the area's colour button, puts a finger on the spoon, holds it
// down and sweeps the spoon over the area row by row until the area's
// watcher has reported; then it taps the skip button, waits for the stars
// and taps the next-level button. SandPaint cannot be lost, so there is
// only a winning script.
#include "content/ScriptedPlayer.h"
#include "content/minigames/SandPaint/SandPaintLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace MiniGame::SandPaint::Scripts {
class SandPaintMinigameManager;
}

namespace heist::content::sandpaint {

class SandPaintScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeStart = 10;
    // World units the spoon is swept a frame.
    static constexpr float SweepPerFrame = 0.09f;
    // World units a frame on the way from where the spoon is to the sweep.
    static constexpr float TravelPerFrame = 0.6f;
    static constexpr float RowSpacing = 0.2f;
    // Gives up on an area after this long (its sand went elsewhere).
    static constexpr int MaxPourFrames = 60 * 40;
    // Frames from the next-level button's arrival to its tap: the stars land first.
    static constexpr int FramesForStars = 120;

    SandPaintScriptedPlayer(MiniGame::SandPaint::Scripts::SandPaintMinigameManager& game,
                            const LevelPlan& level);
    ~SandPaintScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= _actions.size(); }
    void Release() override;

    // The spoon's way over area `index`: rows across its box, up and back.
    static std::vector<engine::Vector3> SweepOf(const AreaPlan& area);

private:
    using Action = std::function<bool()>; // true: done, go on to the next
    void Wait(int frames);
    void WaitUntil(std::function<bool()> ready);
    void Tap(std::function<engine::Vector2()> at);
    void Pour(int area);
    bool PourStep(int area);

    engine::Vector2 ScreenOf(const engine::Vector3& world) const;
    engine::Vector2 ButtonCentre(engine::GameObject* go) const;
    bool AreaDone(int area) const;

    engine::Ref<MiniGame::SandPaint::Scripts::SandPaintMinigameManager> _game;
    LevelPlan _level;
    std::vector<Action> _actions;
    size_t _next = 0;
    bool _touching = false;
    engine::Vector2 _finger;
    std::vector<engine::Vector3> _sweep;
    size_t _waypoint = 0;
    bool _travelling = false;
    int _pourFrames = 0;
};

} // namespace heist::content::sandpaint
