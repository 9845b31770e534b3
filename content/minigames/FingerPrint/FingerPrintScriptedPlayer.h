#pragma once
// Plays FingerPrint by touches only, as a person would. In a paint stage it
// puts a finger down and rasters the brush over the glass, row by row,
// through the joystick (it reads the joystick's circle to aim) until the
// stage passes, then lifts. In a pick stage it reads which card is right and
// taps it; with wrongFirst it taps a wrong card before. There is no way to
// lose, so there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "minigames/FingerPrint/Stages.h"

#include <vector>

class FingerPrint_MiniGameManager;
class FingerPrint_PickCell;

namespace heist::content::fingerprint {

class FingerPrintScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    static constexpr int FramesBeforeAct = 30;
    // Ratio units a frame along a row.
    static constexpr float RatioPerFrame = 0.06f;
    static constexpr int Rows = 11;
    static constexpr float Reach = 0.92f;

    FingerPrintScriptedPlayer(FingerPrint_MiniGameManager& game, bool wrongFirst);
    ~FingerPrintScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _done; }
    void Release() override;

    // The raster's ratio points, in order (one sweep of the glass).
    static std::vector<engine::Vector2> Raster();

private:
    Stages Stage() const;
    void StepPaint();
    void StepPick(int phase);
    engine::Vector2 ScreenOf(FingerPrint_PickCell* cell) const;
    void Touch(int phase, const engine::Vector2& at);

    engine::Ref<FingerPrint_MiniGameManager> _game;
    bool _wrongFirst = false;
    bool _done = false;
    Stages _seen = Stages::Default;
    int _frames = 0;
    bool _touching = false;
    engine::Vector2 _finger;
    engine::Vector2 _centre;
    float _radius = 1.0f;
    std::vector<engine::Vector2> _raster;
    size_t _next = 0;
    engine::Vector2 _ratio;
    int _taps = 0;
};

} // namespace heist::content::fingerprint
