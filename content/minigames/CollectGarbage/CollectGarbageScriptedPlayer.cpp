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

bool InRoom(const Vector3& p, float margin) {
    return std::fabs(p.x) <= RoomHalfWidth - margin && p.z >= RoomNearZ + margin && p.z <= RoomFarZ - margin;
}

Vector3 ClampToRoom(const Vector3& p, float margin) {
    return Vector3(Mathf::Clamp(p.x, -RoomHalfWidth + margin, RoomHalfWidth - margin), FloorY,
                   Mathf::Clamp(p.z, RoomNearZ + margin, RoomFarZ - margin));
}

using Player = CollectGarbageScriptedPlayer;

// The bin's walls, as the broom's head meets them.
constexpr float BinHalfWidth = 1.27f;
constexpr float BinHalfDepth = 0.77f;

bool InBin(const Vector3& p, float margin) {
    return std::fabs(p.x) < BinHalfWidth + margin && std::fabs(p.z - BinZ) < BinHalfDepth + margin;
}

// The broom's head, its pivot at `pivot` facing `facing`, clear of the walls and the bin.
bool HeadClear(const Vector3& pivot, const Vector3& facing, float margin) {
    Vector3 across(facing.z, 0, -facing.x);
    for (float along : {BroomReach - Player::HeadHalfDepth, BroomReach + Player::HeadHalfDepth})
        for (float side = -1.0f; side <= 1.01f; side += 0.5f) {
            Vector3 p = pivot + facing * along + across * (side * Player::HeadHalfWidth);
            if (!InRoom(p, margin) || InBin(p, margin)) return false;
        }
    return true;
}

// Where the pivot lines up behind an item for a push to the bin.
Vector3 LineUpFor(const Vector3& item) {
    return item - (BinPosition() - item).Normalized() * (BroomReach + Player::LineUpGap);
}

// The broom can come round behind the item, head towards the bin, and push
// it (with room to spare): its pivot cannot get near a wall it heads for.
bool Pushable(const Vector3& item, float spare) {
    Vector3 lineUp = LineUpFor(item);
    return Vector3::Distance(KeepInRoom(lineUp), lineUp) <= 0.6f - spare;
}

// Open floor in front of the bin: every item here can be pushed.
Vector3 OpenFloorNear(const Vector3& item) {
    return Vector3(Mathf::Clamp(item.x, -1.1f, 1.1f), FloorY, Mathf::Clamp(item.z, -1.9f, 2.4f));
}

Vector3 Turned(const Vector3& v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return Vector3(v.x * c + v.z * s, 0, -v.x * s + v.z * c);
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
    Collectibles* next = loose[size_t(_skip) % loose.size()];
    // The same one again (the last left) goes on from the ways in already tried.
    if (next != _target.Get()) _towTries = 0;
    _target = next;
    _leg = Leg::LineUp;
    _rounded = false;
    _onTarget = 0;
    _onLeg = 0;
    return true;
}

void CollectGarbageScriptedPlayer::MoveFingerToward(const Vector3& pivotGoal, float speed, bool tremble) {
    Vector3 toGoal = pivotGoal - _pivotGoal;
    float step = speed * engine::Time::DeltaTime();
    _pivotGoal = toGoal.Magnitude() <= step ? pivotGoal : _pivotGoal + toGoal.Normalized() * step;
    auto* game = _game.Get();
    auto* mover = game ? game->_characterMover.Get() : nullptr;
    Vector3 grab = mover ? mover->PosDifference() : Vector3::Zero();
    Vector2 at = ScreenOf(_pivotGoal + grab);
    // A resting finger still trembles a pixel: the broom keeps closing in.
    _jitter = !_jitter;
    if (tremble) at.x += _jitter ? 1.0f : -1.0f;
    Touch(int(TouchPhase::Moved), at);
}

void CollectGarbageScriptedPlayer::SetLeg(Leg leg) {
    _leg = leg;
    _onLeg = 0;
    _rounded = false;
}

void CollectGarbageScriptedPlayer::PlanTow(const Vector3& item) {
    Vector3 toOpen = OpenFloorNear(item) - item;
    Vector3 out =
        toOpen.Magnitude() > 0.3f ? toOpen.Normalized() : (Vector3(0, FloorY, -0.5f) - item).Normalized();
    out.y = 0;
    // The ways in, nearest the straight one first, where the head stays clear
    // of the walls and the bin; each failed tow tries the next.
    struct Way {
        Vector3 u, hook, stage;
        bool headOn;
    };
    std::vector<Way> ways;
    for (float turn :
         {0.0f, -10.0f, 10.0f, -20.0f, 20.0f, -30.0f, 30.0f, -40.0f, 40.0f, -50.0f, 50.0f, -60.0f, 60.0f})
        for (int way = 0; way < 3; ++way) {
            Vector3 u = Turned(out, turn);
            Vector3 hook, stage, facing;
            if (way == 0) {
                // Head on: in just past the edge of the magnet's reach, then a step back.
                hook = item + u * TowHeadOn;
                stage = item + u * TowStage;
                facing = u * -1.0f;
            } else {
                // From the side: the head passes the item by and leaves its way to the hands open.
                facing = Vector3(u.z, 0, -u.x) * (way == 1 ? 1.0f : -1.0f);
                hook = item + u * TowSide;
                stage = hook - facing * TowSideRun;
            }
            // The pivot reaches the stage from the open floor whichever way it heads, and stays off the bin.
            if (!InRoom(hook, 0.3f) || InBin(hook, 0.3f) || hook.z > RoomFarZ - WallClear) continue;
            if (Vector3::Distance(KeepInRoom(stage), stage) > 0.5f) continue;
            if (!HeadClear(hook, facing, 0.1f) || !HeadClear(stage, facing, 0.1f) ||
                !HeadClear((hook + stage) * 0.5f, facing, 0.1f) || !HeadClear(hook, u, 0.1f))
                continue;
            ways.push_back({u, hook, stage, way == 0});
        }
    if (!ways.empty()) {
        const Way& way = ways[size_t(_towTries) % ways.size()];
        _towOut = way.u;
        _towHook = way.hook;
        _towStage = way.stage;
        _towHeadOn = way.headOn;
        return;
    }
    _towOut = out;
    _towHook = ClampToRoom(item + out * TowHeadOn, 0.3f);
    _towStage = ClampToRoom(item + out * TowStage, 0.3f);
    _towHeadOn = true;
}

bool CollectGarbageScriptedPlayer::Tow(const Vector3& item, const Vector3& pivot) {
    bool towing = _leg == Leg::Stage || _leg == Leg::Hook || _leg == Leg::Back || _leg == Leg::Tow;
    // A little room to spare before a tow hands over to a push, so the two do not take turns.
    if (towing ? Pushable(item, 0.3f) : Pushable(item, 0.0f)) return false;
    if (!towing) {
        PlanTow(item);
        SetLeg(Leg::Stage);
    }
    float apart = Vector3::Distance(pivot, item);
    if (_leg == Leg::Stage) _towHad = false;
    if (_leg == Leg::Tow && apart < TowLost - 0.1f) _towHad = true;
    switch (_leg) {
    case Leg::Stage:
        // Out of the magnet's reach first, so the item enters it on the way in.
        MoveFingerToward(_towStage, ApproachSpeed);
        if (Vector3::Distance(pivot, _towStage) < 0.4f || _onLeg > 3.0f) SetLeg(Leg::Hook);
        break;
    case Leg::Hook:
        MoveFingerToward(_towHook, HookSpeed);
        if (Vector3::Distance(pivot, _towHook) < 0.25f || _onLeg > 2.5f) {
            SetLeg(_towHeadOn ? Leg::Back : Leg::Tow);
            _towBack = _pivotGoal + _towOut * 0.2f;
        }
        break;
    case Leg::Back:
        // A step away turns the head from the item.
        MoveFingerToward(_towBack, HookSpeed);
        if (_onLeg > 0.25f) SetLeg(Leg::Tow);
        break;
    default: {
        // Hold still while the magnet draws the item in; give way as it comes,
        // never towards it, so the head stays turned from it.
        Vector3 lead = item + _towOut * TowLead;
        if (Vector3::Dot(lead - _pivotGoal, _towOut) > 0) MoveFingerToward(lead, ApproachSpeed, false);
        if (apart > TowLost || apart < PullGapClear || _onLeg > 8.0f) {
            // Let go, or it will not come: take it again from where it lies,
            // another way in if this one never had it.
            if (!_towHad) ++_towTries;
            PlanTow(item);
            SetLeg(Leg::Stage);
        }
        break;
    }
    }
    return true;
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
    if (Tow(item, pivot)) return;
    if (_leg == Leg::Stage || _leg == Leg::Hook || _leg == Leg::Back || _leg == Leg::Tow) SetLeg(Leg::LineUp);
    Vector3 lineUp = KeepInRoom(LineUpFor(item));
    if (_leg == Leg::LineUp && !_rounded) {
        // The item in the way to the line-up point: round its side first.
        Vector3 way = lineUp - pivot;
        float along =
            way.SqrMagnitude() > 1e-6f ? Vector3::Dot(item - pivot, way) / way.SqrMagnitude() : 0.0f;
        Vector3 nearest = pivot + way * Mathf::Clamp01(along);
        if (Vector3::Distance(nearest, item) < SideClear && Vector3::Distance(pivot, lineUp) > 0.5f) {
            SetLeg(Leg::Side);
            // Round it on the side with the more room, the pivot's own when both have it.
            Vector3 perp(dir.z, 0, -dir.x);
            if (Vector3::Dot(pivot - item, perp) < 0) perp = perp * -1.0f;
            auto squeeze = [&](const Vector3& p) {
                Vector3 at = item + p * SideClear;
                return Vector3::Distance(KeepInRoom(at), at);
            };
            _sidePerp = squeeze(perp * -1.0f) + 0.3f < squeeze(perp) ? perp * -1.0f : perp;
            // Ahead of the item (as a tow leaves it): straight aside first, the head leading away from it.
            _sideAhead = Vector3::Dot(pivot - item, dir);
            _sideStraight = _sideAhead > HeadHalfWidth + 0.5f;
        }
    }
    if (_leg == Leg::Side) {
        Vector3 side = item + _sidePerp * SideClear;
        if (_sideStraight) side = side + dir * _sideAhead;
        side = KeepInRoom(side);
        MoveFingerToward(side, ApproachSpeed);
        if (Vector3::Distance(pivot, side) < 0.4f || _onLeg > 2.0f) {
            if (_sideStraight) {
                _sideStraight = false;
                _onLeg = 0;
            } else {
                SetLeg(Leg::LineUp);
                _rounded = true;
            }
        }
        return;
    }
    if (_leg == Leg::LineUp) {
        MoveFingerToward(lineUp, ApproachSpeed);
        bool there = Vector3::Distance(pivot, lineUp) < 0.35f;
        if (there || _onLeg > 2.0f) SetLeg(Leg::Push);
        return;
    }
    // Off the line from the broom to the bin: line up again.
    Vector3 line = (bin - pivot).Normalized();
    Vector3 rel = item - pivot;
    float along = Vector3::Dot(rel, line);
    float across = (rel - line * along).Magnitude();
    if (across > OffLine || along < BroomReach * 0.6f) {
        SetLeg(Leg::LineUp);
        return;
    }
    MoveFingerToward(KeepInRoom(bin - dir * (BroomReach + 0.2f)), PushSpeed);
}

} // namespace heist::content::collectgarbage
