/*
 * Plays a level to its end with injected touches. The constructor queues small actions, and each
 * Step runs the current one, moving on once it returns true. For each area the queue picks a
 * colour where needed, then pours along a zigzag until the area is done; after that it taps the
 * skip and next level buttons as they show. The actions share the finger position, the sweep and
 * its waypoint, so only one touch runs at a time.
 */
#include "content/minigames/SandPaint/SandPaintScriptedPlayer.h"

#include "content/minigames/SandPaint/SandPaintArt.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/ChangeCounterManager.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"
#include "minigames/SandPaint/SpoonController.h"

#include <algorithm>
#include <memory>

namespace heist::content::sandpaint {

using engine::Vector2;
using engine::Vector3;
using namespace MiniGame::SandPaint::Scripts;

// Only queues work; nothing is touched yet. The actions look up buttons and components when they
// run, since they need not exist at construction. Area 0 is poured without tapping a colour first.
SandPaintScriptedPlayer::SandPaintScriptedPlayer(SandPaintMinigameManager& game, const LevelPlan& level)
    : _game(&game), _level(level) {
    Wait(FramesBeforeStart);
    for (int a = 0; a < int(_level.Areas.size()); ++a) {
        if (a > 0) {
            Tap([this, a] {
                auto* init = _game.Get() ? _game->ObjectInitializer.Get() : nullptr;
                if (!init || a >= int(init->ButtonObjects.size())) return Vector2{};
                return ButtonCentre(init->ButtonObjects[size_t(a)].Object.Get());
            });
            Wait(6);
        }
        Pour(a);
        Wait(6);
    }
    // Searched afresh on each call, and null once the game is gone.
    auto progress = [this]() -> ChangeCounterManager* {
        auto* game = _game.Get();
        return game ? game->GetGameObject()->GetComponentInChildren<ChangeCounterManager>() : nullptr;
    };
    WaitUntil([progress] {
        auto* p = progress();
        return p && p->SkipButton.Get() && p->SkipButton->IsShown();
    });
    Wait(30); // it slides in
    Tap([this, progress] {
        auto* p = progress();
        return p && p->SkipButton.Get() ? ButtonCentre(p->SkipButton->GetGameObject()) : Vector2{};
    });
    WaitUntil([progress] {
        auto* p = progress();
        return p && p->NextLevelButton.Get() && p->NextLevelButton->IsShown();
    });
    Wait(FramesForStars);
    Tap([this, progress] {
        auto* p = progress();
        return p && p->NextLevelButton.Get() ? ButtonCentre(p->NextLevelButton->GetGameObject()) : Vector2{};
    });
}

SandPaintScriptedPlayer::~SandPaintScriptedPlayer() {
    Release();
}

// Does nothing when no touch is down, so PourStep and the destructor can both call it without
// sending a second Ended.
void SandPaintScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void SandPaintScriptedPlayer::Step() {
    while (_next < _actions.size()) {
        // An action that returns false stays current and is called again on the next Step.
        if (!_actions[_next]()) return;
        ++_next;
        return;
    }
}

void SandPaintScriptedPlayer::Wait(int frames) {
    // The counter is shared because copies of a std::function must count down together. Wait(6)
    // finishes on its sixth call.
    auto left = std::make_shared<int>(frames);
    _actions.push_back([left] { return --*left <= 0; });
}

void SandPaintScriptedPlayer::WaitUntil(std::function<bool()> ready) {
    _actions.push_back(std::move(ready));
}

// Two actions put Began and Ended in separate Steps. The position is asked for only when the tap
// starts, and the release reuses it.
void SandPaintScriptedPlayer::Tap(std::function<Vector2()> at) {
    _actions.push_back([this, at] {
        _finger = at();
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return true;
    });
    _actions.push_back([this] {
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
        _touching = false;
        return true;
    });
}

std::vector<Vector3> SandPaintScriptedPlayer::SweepOf(const AreaPlan& area) {
    // Rows across the shape itself, each from its left edge to its right
    // (a little inside), so little sand lands outside the lines.
    std::vector<Vector3> points;
    float half = area.Size / 2;
    constexpr int Samples = 64;
    // At least one row, even for an area smaller than RowSpacing.
    int rows = std::max(1, int(2 * half / RowSpacing));
    for (int r = 0; r < rows; ++r) {
        float v = -1 + (float(r) + 0.5f) * 2 / float(rows);
        // Both start beyond [-1, 1] and crossed, so a row that misses the shape keeps left > right
        // and is skipped.
        float left = 2, right = -2;
        for (int i = 0; i < Samples; ++i) {
            float u = -1 + (float(i) + 0.5f) * 2 / Samples;
            if (!InsideShape(area.Shape, u, v)) continue;
            left = std::min(left, u);
            right = std::max(right, u);
        }
        if (left > right) continue;
        // At most a quarter of the span, so the two ends never cross: a span of 0.2 is inset by
        // 0.05 on each side.
        float inset = std::min(0.08f, (right - left) / 4);
        Vector3 a{area.X + (left + inset) * half, 0, area.Z + v * half};
        Vector3 b{area.X + (right - inset) * half, 0, area.Z + v * half};
        // Every second row is reversed to make a zigzag. It counts the rows kept, two points each,
        // so a skipped row does not break the alternation.
        if (points.size() / 2 % 2 == 1) std::swap(a, b);
        points.push_back(a);
        points.push_back(b);
    }
    return points;
}

void SandPaintScriptedPlayer::Pour(int area) {
    _actions.push_back([this, area] {
        _sweep = SweepOf(_level.Areas[size_t(area)]);
        _waypoint = 0;
        _pourFrames = 0;
        _travelling = true;
        auto* game = _game.Get();
        auto* spoon = game ? game->_controller.Get() : nullptr;
        auto* model = spoon ? spoon->CharacterModel.Get() : nullptr;
        auto* target = spoon ? spoon->_targetPosWithoutLerp.Get() : nullptr;
        // The sand runs as soon as the finger is down: start the sweep at
        // its point nearest the spoon, so little falls on the way there.
        if (target && !_sweep.empty()) {
            Vector3 at = target->Position();
            auto nearest =
                std::min_element(_sweep.begin(), _sweep.end(), [at](const Vector3& a, const Vector3& b) {
                    return Vector3{a.x - at.x, 0, a.z - at.z}.SqrMagnitude() <
                           Vector3{b.x - at.x, 0, b.z - at.z}.SqrMagnitude();
                });
            // Rotating keeps the cyclic order, so the zigzag stays intact and merely begins
            // elsewhere.
            std::rotate(_sweep.begin(), nearest, _sweep.end());
        }
        // The touch begins at the model's place on screen; later moves are added to this point.
        _finger = model ? ScreenOf(model->GetTransform()->Position()) : Vector2{};
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return true;
    });
    _actions.push_back([this, area] { return PourStep(area); });
}

// Returns true, with the finger lifted, when the area is done, the target is gone or the frame
// limit is passed. The limit keeps an area that never completes from stalling the queue.
bool SandPaintScriptedPlayer::PourStep(int area) {
    auto* game = _game.Get();
    auto* spoon = game ? game->_controller.Get() : nullptr;
    auto* target = spoon ? spoon->_targetPosWithoutLerp.Get() : nullptr;
    if (!target || AreaDone(area) || ++_pourFrames > MaxPourFrames) {
        Release();
        return true;
    }
    if (_sweep.empty()) return false;
    Vector3 at = target->Position();
    Vector3 goal = _sweep[_waypoint];
    Vector3 way{goal.x - at.x, 0, goal.z - at.z};
    float distance = way.Magnitude();
    // A quick drag to the sweep's start, then the steady sweep.
    float reach = _travelling ? TravelPerFrame : SweepPerFrame;
    if (distance <= reach) {
        // Wraps to the start, so the sweep repeats until the area is done.
        _waypoint = (_waypoint + 1) % _sweep.size();
        _travelling = false;
    }
    // Cuts the move to one frame's reach: 2 units away with a reach of 0.5, it takes a quarter of
    // the way. A distance of zero takes the other branch and avoids the division.
    Vector3 step = distance > reach ? way * (reach / distance) : way;
    // _stepSize is world units per pixel, set by SandPaintCameraFit: at 0.01, a step of 0.1 moves
    // the finger 10 pixels. World z becomes screen y.
    float perPixel = spoon->_stepSize > 0 ? spoon->_stepSize : 0.05f;
    _finger += Vector2{step.x / perPixel, step.z / perPixel};
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
    return false;
}

// The area counts as done once its watcher is disabled. A missing object or watcher counts too, so
// PourStep does not wait for it.
bool SandPaintScriptedPlayer::AreaDone(int area) const {
    auto* game = _game.Get();
    auto* init = game ? game->ObjectInitializer.Get() : nullptr;
    if (!init || area >= int(init->PaintableObjects.size())) return true;
    auto* go = init->PaintableObjects[size_t(area)].Object.Get();
    auto* watcher = go ? go->GetComponent<ChangeCounterBehaviour>() : nullptr;
    return !watcher || !watcher->Enabled();
}

Vector2 SandPaintScriptedPlayer::ScreenOf(const Vector3& world) const {
    auto* game = _game.Get();
    auto* camera = game ? game->MiniGameCamera() : nullptr;
    if (!camera) return {};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The midpoint of corners 0 and 2 is used directly as a touch position, with no camera conversion.
// Without a RectTransform the result is (0, 0).
Vector2 SandPaintScriptedPlayer::ButtonCentre(engine::GameObject* go) const {
    auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr;
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace heist::content::sandpaint
