/*
 * Follows a finger through the circle grid and decides when the pattern is solved or missed. Awake
 * prepares the reversed solution and checks the authored one, and Start wires the circles and the
 * drawing area. From then on Sequencer moves _index forward on entries, while FingerCondition
 * judges each lift by that same _index. Both endings wipe the paint, but only Solve sets
 * _resolved, which closes the stage for good.
 */
#include "minigames/PhonePassword/LockLineManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/PaintableAreaController.h"

#include <algorithm>
#include <set>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

// Repeats are refused because a circle reports only its first entry in an attempt, so a second
// visit could not be matched. With nine circles, 0 1 2 5 8 7 6 passes, while an id of 9 fails the
// range check.
bool LockLineManager::IsValidPattern(const std::vector<int>& pattern, int circleCount) {
    if (int(pattern.size()) != PatternLength) return false;
    std::set<int> seen;
    for (int id : pattern)
        if (id < 0 || id >= circleCount || !seen.insert(id).second) return false;
    return true;
}

void LockLineManager::Awake() {
    ReverseSolutionSequence.assign(SolutionSequence.rbegin(), SolutionSequence.rend());
    // With an invalid pattern Sequencer ignores every entry, so _index stays 0 and each lift
    // counts as a miss.
    _valid = IsValidPattern(SolutionSequence, int(CircleIdentifiers.size()));
    if (!_valid) engine::Log::Error(BadSolutionError, CircleIdentifiers.size());
    if (auto* points = _points.Get()) _pointsRestX = points->LocalPosition().x;
}

void LockLineManager::Start() {
    for (size_t i = 0; i < CircleIdentifiers.size(); ++i) {
        auto* circle = CircleIdentifiers[i].Get();
        if (!circle) continue;
        // The slot number becomes the id, so the solution's numbers are positions in
        // CircleIdentifiers and reordering that list changes the pattern.
        circle->ID = int(i);
        circle->OnFingerEnter.Attach(this, &LockLineManager::Sequencer);
        circle->OnFingerUp.Attach(this, &LockLineManager::FingerCondition);
    }
    if (auto* area = _paintableArea.Get()) {
        area->OnFingerUp.Attach(this, &LockLineManager::FingerCondition);
        area->OnFingerDown.Attach(this, &LockLineManager::OnAreaDown);
    }
}

void LockLineManager::Sequencer(int id) {
    if (_resolved || !_valid) return;
    // A stroke begun off the drawing area reaches it through a circle: it paints from there.
    OnAreaDown();
    size_t i = size_t(_index);
    // Both lists have the same length, so one bound covers both. For 0 1 2 5 8 7 6 the first step
    // takes 0 or 6, the second 1 or 7, and the middle one only 5.
    bool step =
        i < SolutionSequence.size() && (id == SolutionSequence[i] || id == ReverseSolutionSequence[i]);
    // The circle that broke the run is not tried as a first step. Pattern circles already entered
    // stay silent until a lift resets them, so the player has to lift and begin again.
    if (!step) {
        _index = 0;
        return;
    }
    // Solve runs while _index is still 6 and the increment then makes it 7. FingerCondition lets
    // both values pass, so the lift that follows a solution is not a miss.
    if (_index == PatternLength - 1) Solve();
    ++_index;
}

void LockLineManager::FingerCondition() {
    // At six the circles stay entered, so a new stroke needs only the remaining one. A lift at 0,
    // even with no circle touched, is a miss.
    if (_index == PatternLength - 1 || _index == PatternLength) return;
    FailAttempt();
    _index = 0;
}

void LockLineManager::FailAttempt() {
    if (_resolved) return;
    ++_failedAttempts;
    Managers::VibrationManager::StopContinuousHaptic();
    Managers::VibrationManager::ContinuousHaptic(1.0f, 1.0f, 0.3f, this, true);
    if (auto* points = _points.Get()) {
        engine::Ref<engine::Transform> t(points);
        // A shake still running is cancelled and x put back to the value saved in Awake; otherwise
        // quick misses would start from a shifted grid and leave it drifting.
        engine::Tween::Cancel(engine::Ref<engine::Object>(points->GetGameObject()));
        points->SetLocalPosition({_pointsRestX, points->LocalPosition().y, points->LocalPosition().z});
        engine::Tween::MoveLocalX(t, _pointsRestX + ShakeDistance, ShakeSeconds).SetEase(engine::Ease::Shake);
    }
    for (auto& ref : CircleIdentifiers)
        if (auto* circle = ref.Get()) circle->ResetCircle();
    ClearStroke();
    // The lift that failed is still painted this frame: the painter rests until the next press.
    if (auto* painter = _painter.Get()) painter->SetEnabled(false);
}

void LockLineManager::OnAreaDown() {
    if (_resolved) return;
    if (auto* painter = _painter.Get()) painter->SetEnabled(true);
}

void LockLineManager::ClearStroke() {
    if (auto* paint = _paintableTexture.Get()) paint->Clear();
}

void LockLineManager::Solve() {
    _resolved = true;
    ClearStroke();
    if (auto* painter = _painter.Get()) painter->SetEnabled(false);
    if (auto* paint = _paintableTexture.Get()) paint->GetGameObject()->SetActive(false);
    if (auto* line = _solutionLine.Get()) line->SetActive(true);
    for (auto& ref : CircleIdentifiers)
        if (auto* circle = ref.Get()) circle->SetColliderEnabled(false);
    PhoneUnlocked.Raise();
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
