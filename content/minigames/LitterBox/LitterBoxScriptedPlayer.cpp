#include "content/minigames/LitterBox/LitterBoxScriptedPlayer.h"

#include "content/minigames/LitterBox/LitterBoxTemplates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace heist::content::litterbox {

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
namespace LB = MiniGame::LitterBox_Minigame::LitterBox_Scripts;

namespace {
// Clear of a lump beside the tray: half the tray, the lump and a margin.
constexpr float LaneGap = TrayHalf + LumpRadius + 0.12f;
// The tray's pivot this far on the lump's far side from the bin.
constexpr float LineUpGap = TrayHalf + LumpRadius + 0.15f;
} // namespace

void LitterBoxScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool LitterBoxScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || game->IsGameFinished();
}

Vector3 LitterBoxScriptedPlayer::TargetPosition() const {
    auto* game = _game.Get();
    auto* scoop = game ? game->_controller.Get() : nullptr;
    auto* target = scoop ? scoop->_targetPosWithoutLerp.Get() : nullptr;
    return target ? target->Position() : Vector3::Zero();
}

bool LitterBoxScriptedPlayer::Toward(const Vector3& goal, float pixels) {
    auto* scoop = _game->_controller.Get();
    float step = scoop->_stepSize > 0 ? scoop->_stepSize : 0.01f;
    Vector3 clamped(Mathf::Clamp(goal.x, scoop->_xMin, scoop->_xMax), 0,
                    Mathf::Clamp(goal.z, scoop->_yMin, scoop->_yMax));
    Vector3 p = TargetPosition();
    Vector2 want((clamped.x - p.x) / step, (clamped.z - p.z) / step);
    bool there = want.Magnitude() < 0.5f;
    if (want.Magnitude() > pixels) want = want.Normalized() * pixels;
    // Whole pixels, as a finger moves; a resting finger still trembles one.
    Vector2 move(std::round(want.x), std::round(want.y));
    if (move == Vector2::Zero()) move = Vector2(there ? 0.0f : Mathf::Sign(want.x), 0);
    _finger = _finger + move;
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
    return there;
}

bool LitterBoxScriptedPlayer::PickLump() {
    std::vector<engine::GameObject*> left;
    for (auto& ref : _game->_sands)
        if (auto* lump = ref.Get(); lump && lump->Layer() == LB::LitterSandBox::LumpLayer)
            left.push_back(lump);
    if (left.empty()) return false;
    // Nearest the bin first: its way there is clear of the rest.
    std::stable_sort(left.begin(), left.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return a->GetTransform()->Position().x > b->GetTransform()->Position().x;
    });
    _lump = left[size_t(_skip) % left.size()];
    Vector3 at = _lump->GetTransform()->Position();
    // Pass beside it on the side with more room.
    _lane = at.z > 0 ? at.z - LaneGap : at.z + LaneGap;
    _leg = Leg::Aside;
    _onLump = 0;
    _onLeg = 0;
    return true;
}

void LitterBoxScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsGameFinished() || game->IsFinished()) {
        Release();
        return;
    }
    auto* scoop = game->_controller.Get();
    if (!scoop || !scoop->Enabled()) return;
    if (!_touching) {
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    float dt = engine::Time::DeltaTime();
    auto* lump = _lump.Get();
    if (!lump || lump->Layer() != LB::LitterSandBox::LumpLayer || _onLump > GiveUpSeconds) {
        if (lump && lump->Layer() == LB::LitterSandBox::LumpLayer) ++_skip;
        if (!PickLump()) return;
        lump = _lump.Get();
    }
    _onLump += dt;
    _onLeg += dt;
    Vector3 at = lump->GetTransform()->Position();
    Vector3 p = TargetPosition();
    auto next = [&](Leg leg) {
        _leg = leg;
        _onLeg = 0;
    };
    switch (_leg) {
    case Leg::Aside:
        if (Toward(Vector3(p.x, 0, _lane), MovePixels) || _onLeg > 1.5f) next(Leg::Along);
        return;
    case Leg::Along:
        if (Toward(Vector3(at.x - LineUpGap, 0, _lane), MovePixels) || _onLeg > 2.5f) next(Leg::LineUp);
        return;
    case Leg::LineUp:
        if (Toward(Vector3(at.x - LineUpGap, 0, at.z), MovePixels) || _onLeg > 1.5f) next(Leg::Sweep);
        return;
    case Leg::Sweep:
        if (Toward(Vector3(ScoopMaxX, 0, at.z), SweepPixels) || _onLeg > 3.0f) next(Leg::Tip);
        return;
    case Leg::Tip:
        // Far side up: the tray leans towards the bin.
        Toward(Vector3(ScoopMaxX, 0, ScoopHalfDepth), MovePixels);
        if (_onLeg > 1.0f) PickLump();
        return;
    }
}

} // namespace heist::content::litterbox
