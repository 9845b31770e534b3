/*
 * Plays a level by injecting touches that follow the strokes written in its plan. Step either
 * carries on the stroke being drawn or, while waiting, checks whether the next one may begin. A
 * stroke starts with the finger on the thief, is steered by the gap between the drawer and a point
 * moving along the stroke, and ends with the finger lifted. Whether to repeat it or go on is
 * decided later, once drawing is possible again and the thief's new position can be compared with
 * the old.
 */
#include "content/minigames/DrawEscape/DrawEscapeScriptedPlayer.h"

#include "content/minigames/DrawEscape/DrawEscapeLevelTag.h"
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace heist::content::drawescape {

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {
// Most pixels a finger moves in one frame: keeps a lagging drawer from
// being flung past the stroke.
constexpr float MaxPixelsPerFrame = 48.0f;
// The drawer is at the stroke's end when this close.
constexpr float ArrivedDistance = 0.12f;
// A stroke that has not ended after this long is let go.
constexpr int MaxDrawFrames = 60 * 12;
} // namespace

DrawEscapeScriptedPlayer::DrawEscapeScriptedPlayer(DE::DrawEscapeMinigameManager& game, bool win)
    : _game(&game) {
    auto* level = Level();
    auto* tag = level ? level->GetComponent<DrawEscapeLevelTag>() : nullptr;
    const auto& levels = Levels();
    // Without a usable tag the strokes stay empty, and Step then has nothing to do.
    if (!tag || tag->LevelIndex < 0 || size_t(tag->LevelIndex) >= levels.size()) return;
    _level = &levels[size_t(tag->LevelIndex)];
    _strokes = win ? _level->Solution : _level->Losing;
    _origins = StageOrigins(*_level);
}

// Lifts a finger that is still down, so the injected touch does not outlast the player.
DrawEscapeScriptedPlayer::~DrawEscapeScriptedPlayer() {
    Release();
}

// _touching pairs each Began with a single Ended; a call with no finger down sends nothing.
void DrawEscapeScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

DE::DrawEscapeLevelManager* DrawEscapeScriptedPlayer::Level() const {
    auto* game = _game.Get();
    return game ? game->CurrentLevel() : nullptr;
}

// BeginStroke uses the level, thief and camera without checking them, so it relies on this having
// returned true just before.
bool DrawEscapeScriptedPlayer::CanDraw() const {
    auto* level = Level();
    auto* game = _game.Get();
    if (!level || !game || game->IsFinished() || !level->_currentStage) return false;
    auto* thief = level->ThiefBehaviour.Get();
    auto* drawer = level->_currentStage->PathDrawer.Get();
    auto* camera = game->MiniGameCamera();
    if (!thief || !drawer || !camera) return false;
    if (thief->IsCaught || thief->Traversing || thief->Unlocking || !drawer->_enable || !drawer->HasInput())
        return false;
    // While the room changes or the camera nudges, a player waits for the picture to settle.
    return !engine::Tween::IsTweening(engine::Ref<engine::Object>(camera->GetGameObject()));
}

float DrawEscapeScriptedPlayer::StrokeLength() const {
    const auto& points = _strokes[_next].Points;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += Vector2::Distance(points[i - 1], points[i]);
    return length;
}

// Walks the legs, taking each one's length off distance. For (0, -4), (2.5, 1), (0, 5) the legs
// are about 5.59 and 4.72, so distance 7 lies 1.41 into the second, 30% along it. Legs of no
// length are passed over, which avoids dividing by zero.
Vector3 DrawEscapeScriptedPlayer::StrokePoint(float distance) const {
    const StrokePlan& stroke = _strokes[_next];
    Vector3 origin = _origins[size_t(stroke.Stage)];
    auto world = [&](const Vector2& p) { return origin + Vector3(p.x, 0, p.y); };
    for (size_t i = 1; i < stroke.Points.size(); ++i) {
        float leg = Vector2::Distance(stroke.Points[i - 1], stroke.Points[i]);
        if (distance <= leg && leg > 0.0f)
            return Vector3::Lerp(world(stroke.Points[i - 1]), world(stroke.Points[i]), distance / leg);
        distance -= leg;
    }
    // Reached when distance exceeds the legs, if only by rounding. The stroke needs at least one
    // point.
    return world(stroke.Points.back());
}

void DrawEscapeScriptedPlayer::BeginStroke() {
    auto* level = Level();
    auto* thief = level->ThiefBehaviour.Get();
    auto* camera = _game->MiniGameCamera();
    // The finger goes down on the thief himself, not on the stroke's first point.
    Vector3 screen = camera->WorldToScreenPoint(thief->GetTransform()->Position());
    _finger = Vector2(screen.x, screen.y);
    // Kept so that Step can tell afterwards whether this try moved him.
    _thiefAtStroke = thief->GetTransform()->Position();
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
    _phase = Phase::Drawing;
    _travelled = 0.0f;
    _drawFrames = 0;
}

void DrawEscapeScriptedPlayer::ContinueStroke() {
    auto* level = Level();
    auto* drawer = level && level->_currentStage ? level->_currentStage->PathDrawer.Get() : nullptr;
    auto* thief = level ? level->ThiefBehaviour.Get() : nullptr;
    // The drawing ended by itself (a goal, a radar, an obstacle): the finger lifts.
    if (!drawer || !thief || !drawer->_enable || thief->Traversing || ++_drawFrames > MaxDrawFrames) {
        EndStroke();
        return;
    }
    float length = StrokeLength();
    // The press frame only takes the finger down; moving starts after it.
    if (_drawFrames > 1)
        _travelled =
            Mathf::Min(length, _travelled + _strokes[_next].Speed * engine::Time::UnscaledDeltaTime());
    Vector3 want = StrokePoint(_travelled);
    Vector3 at = drawer->GetTransform()->Position();
    Vector3 gap = want - at;
    // Both tests are needed: the target reaches the end of the stroke first, and the drawer, which
    // trails it, has to catch up before the finger lifts.
    if (_travelled >= length && Vector2(gap.x, gap.z).Magnitude() < ArrivedDistance) {
        EndStroke();
        return;
    }
    // The line stays under the finger (less the smoothing's share of each
    // drag): ask for the screen distance that closes the gap.
    float follow = Mathf::Clamp01(engine::Time::UnscaledDeltaTime() * drawer->_smooth);
    // With a frame of 0.02 s and _smooth at 10, follow is 0.2, so a gap of 6 pixels asks for a
    // drag of 30. A frame of zero length would otherwise divide by zero.
    if (follow <= 0.0f) follow = 1.0f;
    Vector2 pixels;
    if (auto* camera = _game->MiniGameCamera(); camera && drawer->_camera.Get()) {
        Vector3 from = camera->WorldToScreenPoint(at), to = camera->WorldToScreenPoint(want);
        pixels = Vector2(to.x - from.x, to.y - from.y) / follow;
    } else {
        // With no camera to project through, the floor gap is turned into pixels by the drawer's
        // step per pixel.
        float perPixel = drawer->_stepSize * follow;
        pixels = Vector2(gap.x / perPixel, gap.z / perPixel);
    }
    // Shortens the drag but keeps its direction. What is cut off is not lost, as the next frame
    // measures the gap afresh.
    if (pixels.Magnitude() > MaxPixelsPerFrame) pixels = pixels.Normalized() * MaxPixelsPerFrame;
    // Drags under a tenth of a pixel are not sent; the value compared is a square.
    if (pixels.SqrMagnitude() < 0.01f) return;
    _finger = _finger + pixels;
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
}

// Leaves _next alone: a raised _tries makes Step judge the result before it draws again.
void DrawEscapeScriptedPlayer::EndStroke() {
    Release();
    _phase = Phase::Waiting;
    _readyFrames = 0;
    ++_tries;
}

void DrawEscapeScriptedPlayer::Step() {
    if (_phase == Phase::Drawing) {
        ContinueStroke();
        return;
    }
    auto* level = Level();
    if (!level || _next >= _strokes.size()) return;
    // Strokes of rooms already left are over.
    while (_next < _strokes.size() && _strokes[_next].Stage < level->CurrentStageIndex()) {
        // The count of tries belongs to one stroke, so it restarts with the next.
        ++_next;
        _tries = 0;
    }
    // A stroke for a later room waits until the level gets there.
    if (_next >= _strokes.size() || _strokes[_next].Stage > level->CurrentStageIndex()) return;
    if (!CanDraw()) {
        // One frame in which drawing is impossible restarts both the frame count and the stroke's
        // wait.
        _readyFrames = 0;
        return;
    }
    // Stamped on the first ready frame only. The frame count and Wait run side by side from here,
    // and Wait follows scaled game time.
    if (_readyFrames++ == 0) _readySince = engine::Time::ScaledTimeAsDouble();
    if (_readyFrames < FramesBeforeStroke) return;
    if (engine::Time::ScaledTimeAsDouble() - _readySince < _strokes[_next].Wait) return;
    if (_tries > 0) {
        // The last try of this stroke got the thief somewhere: on to the next.
        auto* thief = level->ThiefBehaviour.Get();
        bool moved = Vector3::Distance(thief->GetTransform()->Position(), _thiefAtStroke) > 0.3f;
        // A try that leaves the thief within 0.3 of where he stood is repeated, up to
        // MaxTriesPerStroke. Returning with _readyFrames at zero gives the next stroke its own
        // full wait.
        if (moved || _tries >= MaxTriesPerStroke) {
            ++_next;
            _tries = 0;
            _readyFrames = 0;
            return;
        }
    }
    BeginStroke();
}

} // namespace heist::content::drawescape
