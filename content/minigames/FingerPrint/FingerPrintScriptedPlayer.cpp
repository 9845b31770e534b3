/*
 * Plays the game from outside by injecting touches of one finger and reading the game's state to
 * aim them. Step is called over and over: it looks up the current stage and, when that has
 * changed, lifts the finger and clears the counters. It then hands over to the painting or the
 * picking step, which share the finger position, the touching flag and the frame count. Only the
 * End stage marks the run as done.
 */
#include "content/minigames/FingerPrint/FingerPrintScriptedPlayer.h"

#include "content/minigames/shared/PressTarget.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "minigames/FingerPrint/FingerPrint_Brush.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "minigames/FingerPrint/FingerPrint_PickCell.h"
#include "minigames/FingerPrint/FingerPrint_PickStage.h"

#include <cmath>

namespace heist::content::fingerprint {

using engine::Vector2;

FingerPrintScriptedPlayer::FingerPrintScriptedPlayer(FingerPrint_MiniGameManager& game, bool wrongFirst)
    : _game(&game), _wrongFirst(wrongFirst), _raster(Raster()) {}

FingerPrintScriptedPlayer::~FingerPrintScriptedPlayer() {
    Release();
}

// The flag makes a repeated call harmless: the finger ends once, where it last was. The destructor
// calls this too, so no touch outlives the player.
void FingerPrintScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

// Each row gives two points, the ends of a chord of the circle of radius Reach, and odd rows swap
// them so the path zigzags. Row 0 has y 0.92 and a chord of no length, so its points coincide; row
// 5 has y 0 and runs from 0.92 to -0.92. The max keeps rounding from handing sqrt a negative
// number.
std::vector<Vector2> FingerPrintScriptedPlayer::Raster() {
    std::vector<Vector2> points;
    for (int row = 0; row < Rows; ++row) {
        float y = Reach * (1.0f - 2.0f * float(row) / float(Rows - 1));
        float half = std::sqrt(std::max(0.0f, Reach * Reach - y * y));
        float from = row % 2 == 0 ? -half : half;
        points.emplace_back(from, y);
        points.emplace_back(-from, y);
    }
    return points;
}

Stages FingerPrintScriptedPlayer::Stage() const {
    auto* game = _game.Get();
    auto* gameplay = game ? game->_gameplay.Get() : nullptr;
    return gameplay ? gameplay->CurrentStage() : Stages::Default;
}

Vector2 FingerPrintScriptedPlayer::ScreenOf(FingerPrint_PickCell* cell) const {
    auto* camera = _game ? _game->MiniGameCamera() : nullptr;
    if (!cell || !camera) return {};
    engine::Vector3 s = camera->WorldToScreenPoint(cell->GetTransform()->Position());
    return {s.x, s.y};
}

void FingerPrintScriptedPlayer::StepPaint() {
    auto* brush = _game->_gameplay->_brush.Get();
    auto* input = brush ? brush->_input.Get() : nullptr;
    if (!input) return;
    if (!_touching) {
        // The circle's centre lands on the middle of the screen whatever ratio the last stage left.
        _radius = input->DpadRadius();
        _centre = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
        _ratio = input->LastDeltaRatio();
        _finger = _centre + _ratio * _radius;
        // Something floating over the glass would take the press: wait for it to drift off.
        if (!PressReaches(_finger, input->GetGameObject())) return;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    Vector2 target = _raster[_next];
    Vector2 gap = target - _ratio;
    if (gap.Magnitude() <= RatioPerFrame) {
        _ratio = target;
        // Wraps after the last point, so the sweep repeats until the stage changes.
        _next = (_next + 1) % _raster.size();
    } else {
        // The gap is longer than RatioPerFrame here, so it is never zero when normalized and the
        // step cannot overshoot the target.
        _ratio = _ratio + gap.Normalized() * RatioPerFrame;
    }
    _finger = _centre + _ratio * _radius;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
}

void FingerPrintScriptedPlayer::Touch(int phase, const Vector2& at) {
    (void)phase;
    _finger = at;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
    _touching = true;
}

void FingerPrintScriptedPlayer::StepPick(int phase) {
    auto* gameplay = _game->_gameplay.Get();
    if (phase >= int(gameplay->_pickingStages.size())) return;
    auto* stage = gameplay->_pickingStages[size_t(phase)].Get();
    if (!stage) return;
    ++_frames;
    if (_touching) {
        // Touch's caller set the count to 0, so the finger stays down for two calls and lifts on
        // the third.
        if (_frames >= 3) Release();
        return;
    }
    if (_frames < FramesBeforeAct) return;
    FingerPrint_PickCell* right = nullptr;
    FingerPrint_PickCell* wrong = nullptr;
    for (auto& c : stage->_cells) {
        auto* cell = c.Get();
        if (!cell) continue;
        if (cell->isCorrect)
            right = right ? right : cell;
        else
            wrong = wrong ? wrong : cell;
    }
    // The wrong card is only for the first tap, and if the stage has none the right card is taken
    // instead.
    bool tapWrong = _wrongFirst && _taps == 0 && wrong;
    FingerPrint_PickCell* cell = tapWrong ? wrong : right;
    // A second tap waits until the right card accepts taps again. The next line caps the taps at
    // two with _wrongFirst and at one without.
    if (!cell || (_taps > 0 && !tapWrong && !cell->TapAvailable())) return;
    if (_taps >= 2 || (!_wrongFirst && _taps >= 1)) return;
    if (!PressReaches(ScreenOf(cell), cell->GetGameObject())) return;
    Touch(phase, ScreenOf(cell));
    ++_taps;
    _frames = 0;
}

void FingerPrintScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || _done || !game->_gameplay) return;
    Stages stage = Stage();
    if (stage != _seen) {
        // A new stage: lift what the last one had down and look again.
        Release();
        _seen = stage;
        _frames = 0;
        _taps = 0;
        _next = 0;
    }
    switch (stage) {
    case Stages::PaintStage1:
    case Stages::PaintStage2:
        // The wait holds back only the first press: on the 30th call painting may start, and a
        // finger already down keeps moving.
        if (++_frames < FramesBeforeAct && !_touching) return;
        StepPaint();
        return;
    case Stages::PickStage1:
        StepPick(0);
        return;
    case Stages::PickStage2:
        StepPick(1);
        return;
    case Stages::End:
        _done = true;
        return;
    case Stages::Default:
        return;
    }
}

} // namespace heist::content::fingerprint
