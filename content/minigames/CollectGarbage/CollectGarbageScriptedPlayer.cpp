#include "content/minigames/CollectGarbage/CollectGarbageScriptedPlayer.h"

#include "content/minigames/CollectGarbage/CollectGarbageTemplates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace heist::content::collectgarbage {

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::Collectibles;

namespace {

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, FloorY, v.z);
}

// Far enough from the walls for the broom's head to turn any way.
constexpr float WallClear = BroomReach + 0.35f;

Vector3 KeepInRoom(const Vector3& p) {
    return Vector3(Mathf::Clamp(p.x, -RoomHalfWidth + WallClear, RoomHalfWidth - WallClear), FloorY,
                   Mathf::Clamp(p.z, RoomNearZ + WallClear, RoomFarZ - WallClear));
}

} // namespace

void CollectGarbageScriptedPlayer::Touch(int phase, const Vector2& at) {
    Input::InjectTouch(FingerId, TouchPhase(phase), at);
    _finger = at;
}

void CollectGarbageScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool CollectGarbageScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || game->IsGameFinished();
}

Vector2 CollectGarbageScriptedPlayer::ScreenOf(const Vector3& world) const {
    auto* game = _game.Get();
    auto* camera = game ? game->MiniGameCamera() : nullptr;
    if (!camera) return {};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector3 CollectGarbageScriptedPlayer::PivotPosition() const {
    auto* game = _game.Get();
    auto* mover = game ? game->_characterMover.Get() : nullptr;
    return mover ? Flat(mover->GetTransform()->Position()) : Vector3(0, FloorY, 0);
}

void CollectGarbageScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsGameFinished() || game->IsFinished()) {
        Release();
        return;
    }
    ++_frames;
    auto* mover = game->_characterMover.Get();
    switch (_phase) {
    case Phase::WaitToTap:
        if (_frames < FramesBeforeTap) return;
        Touch(int(TouchPhase::Began), ScreenOf(Vector3(0, FloorY + 1.0f, BroomStartZ - 0.8f)));
        _touching = true;
        _frames = 0;
        _phase = Phase::Tapping;
        return;
    case Phase::Tapping:
        if (_frames < FramesHeldForTap) return;
        Release();
        _frames = 0;
        _phase = Phase::WaitForBroom;
        return;
    case Phase::WaitForBroom:
        if (!mover || !mover->Enable) {
            // Nothing came of the tap (it fell on something else): tap again, as a person would.
            if (_frames > RetapFrames) {
                _frames = FramesBeforeTap;
                _phase = Phase::WaitToTap;
            }
            return;
        }
        _pivotGoal = PivotPosition();
        Touch(int(TouchPhase::Began), ScreenOf(_pivotGoal));
        _touching = true;
        _phase = Phase::Sweeping;
        return;
    case Phase::Sweeping:
        Sweep();
        return;
    }
}

bool CollectGarbageScriptedPlayer::PickTarget() {
    auto* game = _game.Get();
    std::vector<Collectibles*> loose;
    for (auto& ref : game->AllCollectibles())
        if (auto* item = ref.Get(); item && !item->Magneted) loose.push_back(item);
    if (loose.empty()) return false;
    Vector3 bin = BinPosition();
    std::stable_sort(loose.begin(), loose.end(), [&](Collectibles* a, Collectibles* b) {
        return Vector3::Distance(Flat(a->GetTransform()->Position()), bin) <
               Vector3::Distance(Flat(b->GetTransform()->Position()), bin);
    });
    // One that would not come lets the next have a turn.
    _target = loose[size_t(_skip) % loose.size()];
    _leg = Leg::LineUp;
    _rounded = false;
    _onTarget = 0;
    _onLeg = 0;
    return true;
}

void CollectGarbageScriptedPlayer::MoveFingerToward(const Vector3& pivotGoal, float speed) {
    Vector3 toGoal = pivotGoal - _pivotGoal;
    float step = speed * engine::Time::DeltaTime();
    _pivotGoal = toGoal.Magnitude() <= step ? pivotGoal : _pivotGoal + toGoal.Normalized() * step;
    auto* game = _game.Get();
    auto* mover = game ? game->_characterMover.Get() : nullptr;
    Vector3 grab = mover ? mover->PosDifference() : Vector3::Zero();
    Vector2 at = ScreenOf(_pivotGoal + grab);
    // A resting finger still trembles a pixel: the broom keeps closing in.
    _jitter = !_jitter;
    at.x += _jitter ? 1.0f : -1.0f;
    Touch(int(TouchPhase::Moved), at);
}

void CollectGarbageScriptedPlayer::Sweep() {
    float dt = engine::Time::DeltaTime();
    auto* target = _target.Get();
    if (!target || target->Magneted || _onTarget > GiveUpSeconds) {
        if (target && !target->Magneted) ++_skip;
        if (!PickTarget()) return;
        target = _target.Get();
    }
    _onTarget += dt;
    _onLeg += dt;
    Vector3 item = Flat(target->GetTransform()->Position());
    Vector3 bin = BinPosition();
    Vector3 dir = (bin - item).Normalized();
    Vector3 pivot = PivotPosition();
    Vector3 lineUpWanted = item - dir * (BroomReach + LineUpGap);
    Vector3 lineUp = KeepInRoom(lineUpWanted);
    bool againstWall = Vector3::Distance(lineUp, lineUpWanted) > 0.6f;
    if (_leg == Leg::LineUp && againstWall) {
        _leg = Leg::TugBack;
        _onLeg = 0;
    }
    if (_leg == Leg::TugBack || _leg == Leg::TugIn || _leg == Leg::TugOut) {
        // Towards the room's middle, away from the wall: back off out of the
        // magnet's reach, come in so the item enters it, then lead it out.
        Vector3 out = (Vector3(0, FloorY, -0.5f) - item).Normalized();
        float gap = _leg == Leg::TugBack ? TugFar : _leg == Leg::TugIn ? TugNear : TugLead;
        Vector3 goal = KeepInRoom(item + out * gap);
        MoveFingerToward(goal, _leg == Leg::TugOut ? TugSpeed : ApproachSpeed);
        bool there = Vector3::Distance(pivot, goal) < 0.3f;
        if (_leg == Leg::TugBack && (there || _onLeg > 2.0f)) {
            _leg = Leg::TugIn;
            _onLeg = 0;
        } else if (_leg == Leg::TugIn && ((there && _onLeg > 1.0f) || _onLeg > 3.0f)) {
            // Held still, head on the item, the magnet draws it off the wall;
            // backing away would turn the head from it.
            _leg = againstWall ? Leg::TugOut : Leg::LineUp;
            _onLeg = 0;
        } else if (_leg == Leg::TugOut && (!againstWall || _onLeg > 4.0f)) {
            _leg = againstWall ? Leg::TugBack : Leg::LineUp;
            _onLeg = 0;
        }
        return;
    }
    if (_leg == Leg::LineUp && !_rounded) {
        // The item in the way to the line-up point: round its side first.
        Vector3 way = lineUp - pivot;
        float along =
            way.SqrMagnitude() > 1e-6f ? Vector3::Dot(item - pivot, way) / way.SqrMagnitude() : 0.0f;
        Vector3 nearest = pivot + way * Mathf::Clamp01(along);
        if (Vector3::Distance(nearest, item) < SideClear && Vector3::Distance(pivot, lineUp) > 0.5f) {
            _leg = Leg::Side;
            _onLeg = 0;
        }
    }
    if (_leg == Leg::Side) {
        Vector3 perp(dir.z, 0, -dir.x);
        if (Vector3::Dot(pivot - item, perp) < 0) perp = perp * -1.0f;
        Vector3 side = KeepInRoom(item + perp * SideClear);
        MoveFingerToward(side, ApproachSpeed);
        if (Vector3::Distance(pivot, side) < 0.4f || _onLeg > 2.0f) {
            _leg = Leg::LineUp;
            _rounded = true;
            _onLeg = 0;
        }
        return;
    }
    if (_leg == Leg::LineUp) {
        MoveFingerToward(lineUp, ApproachSpeed);
        bool there = Vector3::Distance(pivot, lineUp) < 0.35f;
        if (there || _onLeg > 2.0f) {
            _leg = Leg::Push;
            _rounded = false;
            _onLeg = 0;
        }
        return;
    }
    // Off the line from the broom to the bin: line up again.
    Vector3 line = (bin - pivot).Normalized();
    Vector3 rel = item - pivot;
    float along = Vector3::Dot(rel, line);
    float across = (rel - line * along).Magnitude();
    if (across > OffLine || along < BroomReach * 0.6f) {
        _leg = Leg::LineUp;
        _rounded = false;
        _onLeg = 0;
        return;
    }
    MoveFingerToward(KeepInRoom(bin - dir * (BroomReach + 0.2f)), PushSpeed);
}

} // namespace heist::content::collectgarbage
