#pragma once
// Plays a DrawEscape level from its script (the level file's "solution", or
// "losing" to be caught) by touches only, as a person would: it waits until
// the thief can be given a route, presses on him, drags so that the drawer
// follows the stroke at a steady pace, and lets go at the stroke's end (or
// as soon as the drawing ended by itself at a goal). A stroke that moved
// nobody is drawn again, a few times at most.
#include "content/ScriptedPlayer.h"
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {
class DrawEscapeMinigameManager;
class DrawEscapeLevelManager;
} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts

namespace heist::content::drawescape {

class DrawEscapeScriptedPlayer : public ScriptedPlayer {
public:
    // A player looks before drawing.
    static constexpr int FramesBeforeStroke = 10;
    static constexpr int MaxTriesPerStroke = 3;
    static constexpr int FingerId = 0;

    DrawEscapeScriptedPlayer(DE::DrawEscapeMinigameManager& game, bool win);
    ~DrawEscapeScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= _strokes.size() && _phase == Phase::Waiting; }
    void Release() override;

    // The strokes it plays, in order.
    const std::vector<StrokePlan>& Strokes() const { return _strokes; }

private:
    enum class Phase { Waiting, Drawing };

    DE::DrawEscapeLevelManager* Level() const;
    bool CanDraw() const;
    void BeginStroke();
    void ContinueStroke();
    void EndStroke();
    engine::Vector3 StrokePoint(float distance) const;
    float StrokeLength() const;

    engine::Ref<DE::DrawEscapeMinigameManager> _game;
    const LevelPlan* _level = nullptr;
    std::vector<StrokePlan> _strokes;
    std::vector<engine::Vector3> _origins;
    size_t _next = 0;
    Phase _phase = Phase::Waiting;
    int _readyFrames = 0;
    int _tries = 0;
    int _drawFrames = 0;
    double _readySince = 0.0;
    float _travelled = 0.0f;
    engine::Vector2 _finger;
    engine::Vector3 _thiefAtStroke;
    bool _touching = false;
};

} // namespace heist::content::drawescape
