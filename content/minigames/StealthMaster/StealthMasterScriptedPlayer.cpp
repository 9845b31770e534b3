/*
 * Plays a room by injecting one finger and dragging it like a stick. The constructor finds the
 * room that belongs to the current level and stores its route in world space. Step then presses
 * first and steers on later calls. A winning play follows the route and lifts the finger while an
 * officer's cone could reach the thief's next stretch, a losing one heads for the spot in front of
 * the first officer. Done follows from Step seeing the game end, and the finger is lifted at that
 * point too.
 */
#include "content/minigames/StealthMaster/StealthMasterScriptedPlayer.h"

#include "content/minigames/StealthMaster/StealthMasterTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"

#include <algorithm>
#include <cmath>

namespace heist::content::stealthmaster {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Room to spare around a cone: the thief's girth and a step.
constexpr float ConeMargin = 0.75f;
// Degrees added to the radar's half angle on either side.
constexpr float ConeAngleMargin = 14.0f;

// Drops the height: from here on a vector's y is the world's z.
Vector2 Flat(const Vector3& v) {
    return Vector2(v.x, v.z);
}

// Tests a point against the cone widened by the margins. With a length of 2.5, anything beyond
// 3.25 is clear and anything within 0.75 counts as inside, even behind the officer. That near case
// also keeps the division away from zero. The clamp is needed because rounding can push the cosine
// past 1, where acos gives no number.
bool InCone(const Vector2& apex, const Vector2& forward, float length, const Vector2& point) {
    Vector2 to = point - apex;
    float distance = to.Magnitude();
    if (distance > length + ConeMargin) return false;
    if (distance < ConeMargin) return true;
    float cosine = Vector2::Dot(to / distance, forward.Normalized());
    float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    return angle < RadarHalfAngle + ConeAngleMargin;
}

SM::StealthLevelManager* LevelOf(SM::StealthMasterMiniGameManager* game) {
    return game ? game->currentLevel.Get() : nullptr;
}

} // namespace

// Matches the level to its room by its place in _levelsList, so that list must keep the order of
// Rooms(). If there is no level or no match, the route stays empty and Step never presses.
StealthMasterScriptedPlayer::StealthMasterScriptedPlayer(SM::StealthMasterMiniGameManager& game, bool win)
    : _game(&game), _win(win) {
    auto* level = LevelOf(&game);
    if (!level) return;
    const auto& list = game._levelsList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.Get() == level; });
    size_t index = size_t(it - list.begin());
    const auto& rooms = Rooms();
    if (it == list.end() || index >= rooms.size()) return;
    Vector3 origin = level->GetTransform()->Position();
    // Route points are relative to the room, so the level's position is added. A losing play does
    // not follow its single point, but needs it because Step ignores a player with an empty route.
    if (win)
        for (const Vector2& p : rooms[index].WinRoute)
            _route.push_back(origin + Vector3(p.x, 0, p.y));
    else
        _route.push_back(origin);
}

// Without this the injected touch would stay down after the player is gone.
StealthMasterScriptedPlayer::~StealthMasterScriptedPlayer() {
    Release();
}

void StealthMasterScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

// Tells whether an officer sees the point now or may soon see it on his patrol. It tests his
// present cone, his cone further along the leg, and his cone after the turn at its end. An officer
// who has made his catch or has fewer than two patrol points is ignored.
bool StealthMasterScriptedPlayer::Threatened(const SM::StealthPoliceBehaviour& police, const Vector3& point) {
    if (police.HasCaught() || police._patrolPoints.size() < 2) return false;
    const engine::Transform* t = police.GetTransform();
    // The radar's x scale serves as the cone's length, with 2.5 when there is no radar.
    float length = police._radar.Get() ? police._radar->GetTransform()->LocalScale().x : 2.5f;
    Vector2 at = Flat(t->Position()), p = Flat(point);
    Vector2 facing = Flat(t->Forward());
    if (InCone(at, facing, length, p)) return true;
    // Where it is heading: along its leg, then round at the end of it.
    int goalIndex = police.CurrentIndex();
    if (goalIndex < 0 || size_t(goalIndex) >= police._patrolPoints.size()) return false;
    Vector2 goal = Flat(police._patrolPoints[size_t(goalIndex)]->Position());
    Vector2 leg = goal - at;
    float legLength = leg.Magnitude();
    if (legLength > 1e-3f) {
        Vector2 heading = leg / legLength;
        // Looks 0, 0.5 and 1 second ahead, but not past the goal. At speed 2 with 1.5 left, the
        // cone is tested 0, 1 and 1.5 along the leg.
        for (float ahead : {0.0f, 0.5f, 1.0f})
            if (InCone(at + heading * std::min(legLength, ahead * police._speed), heading, length, p))
                return true;
    }
    if (legLength < 1.5f) {
        int count = int(police._patrolPoints.size());
        // Mirrors the turn at the end of a patrol: with three points, goal 2 and direction 1, the
        // next index 3 is out of range, so he heads back to 1.
        int after = goalIndex + police.direction;
        if (after < 0 || after >= count) after = goalIndex - police.direction;
        Vector2 next = Flat(police._patrolPoints[size_t(after)]->Position());
        // Two patrol points in the same place give no direction to face, so that pair is passed
        // over.
        if ((next - goal).SqrMagnitude() > 1e-6f && InCone(goal, next - goal, length, p)) return true;
    }
    return false;
}

void StealthMasterScriptedPlayer::Press() {
    // Low in the middle, where a thumb rests, clear of the HUD and the banner.
    _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.3f);
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
}

// Drags the finger to 90 percent of the stick's radius from its centre, pointing at the target. It
// expects the finger to be down already, as Step arranges.
void StealthMasterScriptedPlayer::Steer(const Vector3& towards) {
    auto* level = LevelOf(_game.Get());
    auto* movement = level ? level->ThiefMovement() : nullptr;
    auto* input = movement ? movement->_inputManager.Get() : nullptr;
    if (!input) return;
    Vector2 gap = Flat(towards - movement->GetTransform()->Position());
    if (gap.SqrMagnitude() < 1e-6f) return;
    // The camera looks along +z: screen right is +x, screen up is +z.
    Vector2 want = input->Center() + gap.Normalized() * (input->Radius() * 0.9f);
    // A change of less than half a pixel sends no new touch event.
    if (Vector2::Distance(want, _finger) < 0.5f) return;
    _finger = want;
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
}

void StealthMasterScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* level = LevelOf(game);
    auto* movement = level ? level->ThiefMovement() : nullptr;
    // The end is final: once _done is set, nothing here clears it.
    if (!game || !movement || game->IsFinished() ||
        game->PlayOutcome() != SM::StealthMasterMiniGameManager::Outcome::None) {
        Release();
        _done = true;
        return;
    }
    // Steps are counted only while there is a route, and the first few pass without a touch.
    if (_route.empty() || ++_frames < FramesBeforeFirstPress) return;
    Vector3 at = movement->GetTransform()->Position();
    if (!_win) {
        auto* police = level->_polices.empty() ? nullptr : level->_polices.front().Get();
        // Waits for a cone to walk into; a finger already down stays where it is.
        if (!police || !police->isRadarActive) return;
        Vector3 inCone = police->GetTransform()->Position() + police->GetTransform()->Forward() * 1.2f;
        // The press takes a step of its own, and steering starts on the next one.
        if (!_touching) {
            Press();
            return;
        }
        Steer(inCone);
        return;
    }
    // Skips every point already reached, but never the last, so _next stays a valid index and the
    // thief keeps heading for the end.
    while (_next + 1 < _route.size() && Vector2::Distance(Flat(at), Flat(_route[_next])) < ReachedDistance)
        ++_next;
    Vector3 target = _route[_next];
    Vector2 gap = Flat(target - at);
    Vector2 heading = gap.SqrMagnitude() > 1e-6f ? gap.Normalized() : Vector2();
    bool threat = false;
    // Samples the way to the target at several moments up to LookAheadSeconds, capped at the
    // target itself. The probe at 0 covers where the thief stands now.
    for (float t : {0.0f, 0.15f, 0.3f, 0.45f, LookAheadSeconds}) {
        float step = std::min(gap.Magnitude(), t * movement->_speed);
        Vector3 probe = at + Vector3(heading.x, 0, heading.y) * step;
        for (auto& police : level->_polices)
            if (auto* p = police.Get(); p && Threatened(*p, probe)) threat = true;
    }
    // Lifts the finger and looks again on the next step; once the way is clear it presses anew.
    if (threat) {
        Release();
        return;
    }
    if (!_touching) {
        Press();
        return;
    }
    Steer(target);
}

} // namespace heist::content::stealthmaster
