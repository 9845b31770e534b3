/*
 * Runs a round from activation to win, mostly in answer to events. Activation prepares a hidden
 * level, and the camera's animation event then has the board built. Swipes reorder the shared dot
 * list and move the dots in that order, while passed slots raise a counter. When the counter
 * reaches the target count, the win animations start, and the bag's own event finally ends the
 * minigame.
 */
#include "minigames/DotSync/DotSyncMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncLevelData.h"

#include <algorithm>

namespace DotSync {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

DotSyncLevelData* DotSyncMinigame::CurrentLevel() const {
    return _currentLevel.Get();
}

void DotSyncMinigame::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    // Detached first: a second activation of the same instance must not hear each event twice.
    if (auto* bag = _bagAnimDetector.Get()) {
        bag->AnimEventOccured.Detach(this, &DotSyncMinigame::OnBagAnimDetector_AnimEventOccured);
        bag->AnimEventOccured.Attach(this, &DotSyncMinigame::OnBagAnimDetector_AnimEventOccured);
    }
    if (auto* camera = _cameraAnimDetector.Get()) {
        camera->AnimEventOccured.Detach(this, &DotSyncMinigame::OnCameraAnimDetector_AnimEventOccured);
        camera->AnimEventOccured.Attach(this, &DotSyncMinigame::OnCameraAnimDetector_AnimEventOccured);
    }

    // The copy is kept once made, so a later activation of this instance reuses it and ignores the
    // level index.
    if (!_currentLevel) {
        if (_levels.empty()) {
            engine::Log::Error(NoLevelsError);
            return;
        }
        int count = int(_levels.size());
        // The second modulo keeps negative indices in range: with 3 levels, 7 gives 1, and -1
        // gives (-1 + 3) % 3 = 2.
        int index = ((minigameLevelIndex % count) + count) % count;
        Ref<engine::GameObject> copy = engine::Instantiate(_levels[size_t(index)], GetGameObject());
        auto* level = copy ? copy->GetComponent<DotSyncLevelData>() : nullptr;
        if (!level) {
            engine::Log::Error("DotSyncMinigame: level template {0} has no level data",
                               _levels[size_t(index)].Name());
            // Without this the unusable copy would stay under this object, while _currentLevel
            // remains unset.
            if (copy) engine::Object::Destroy(copy.Get());
            return;
        }
        _currentLevel = level;
    }

    engine::GameObject* levelObject = _currentLevel->GetGameObject();
    // The tilt must be read before the loop below resets it. The first child speaks for the whole
    // board; with no children _rotateX keeps its value.
    if (levelObject->ChildCount() > 0) _rotateX = levelObject->GetChild(0)->GetTransform()->EulerAngles().x;
    // Built flat in the x-y plane: the crossings and gaps are worked out in 2D.
    for (int i = 0; i < levelObject->ChildCount(); ++i)
        levelObject->GetChild(i)->GetTransform()->SetRotation(Quaternion::Identity());
    levelObject->SetActive(false);
}

void DotSyncMinigame::OnJustAfterMiniGameActivated() {
    if (auto* animator = _cameraAnimator.Get()) animator->SetTrigger("Enter");
}

void DotSyncMinigame::OnJustBeforeMiniGameDeActivated() {
    if (auto* input = _input.Get()) input->Swiped.Detach(this, &DotSyncMinigame::OnSwiped);
}

void DotSyncMinigame::OnCameraAnimDetector_AnimEventOccured(const std::string& name) {
    if (name == "CameraStartFinished") {
        BuildBoard();
    } else if (name == "CameraEndFinished") {
        // This is the last camera event handled here, so listening stops until the next activation
        // attaches again.
        if (auto* camera = _cameraAnimDetector.Get())
            camera->AnimEventOccured.Detach(this, &DotSyncMinigame::OnCameraAnimDetector_AnimEventOccured);
    }
}

void DotSyncMinigame::OnBagAnimDetector_AnimEventOccured(const std::string& name) {
    if (name != "Finish") return;
    // Detached before finishing, so a repeated "Finish" event cannot end the minigame twice.
    if (auto* bag = _bagAnimDetector.Get())
        bag->AnimEventOccured.Detach(this, &DotSyncMinigame::OnBagAnimDetector_AnimEventOccured);
    FinishMiniGame(true);
}

// Reorders _dots itself by world position, so that OnSwiped calls Move on a leading dot before the
// ones behind it. For Right, dots at x = 1 and x = 3 get keys -1 and -3, which puts x = 3 first.
void DotSyncMinigame::SortDots(Direction direction) {
    // Ascending keys, so the dots farthest along the swipe come first.
    auto keys = [direction](const Vector3& p) -> std::pair<float, float> {
        switch (direction) {
        case Direction::Up:
            return {-p.y, 0.0f};
        case Direction::Down:
            return {p.y, 0.0f};
        case Direction::Right:
            return {-p.x, 0.0f};
        case Direction::Left:
            return {p.x, 0.0f};
        // Diagonals compare height first and use x only between equal heights. For UpRight, (0,
        // 1), (2, 1) and (5, 0) get keys (-1, 0), (-1, -2) and (0, -5), giving the order (2, 1),
        // (0, 1), (5, 0).
        case Direction::UpRight:
            return {-p.y, -p.x};
        case Direction::UpLeft:
            return {-p.y, p.x};
        case Direction::DownRight:
            return {p.y, -p.x};
        case Direction::DownLeft:
            return {p.y, p.x};
        case Direction::Default:
            break;
        }
        return {0.0f, 0.0f};
    };
    if (direction == Direction::Default) return;
    // Stable, so dots with equal keys, such as a row swiped Up, keep their earlier relative order.
    // Two gone dots count as equal, which the sort needs for a consistent ordering.
    std::stable_sort(_dots.begin(), _dots.end(), [&](const Ref<Dot>& a, const Ref<Dot>& b) {
        auto* da = a.Get();
        auto* db = b.Get();
        // Gone dots keep their place at the end.
        if (!da || !db) return da != nullptr && db == nullptr;
        return keys(da->GetTransform()->Position()) < keys(db->GetTransform()->Position());
    });
}

void DotSyncMinigame::OnSwiped(Direction direction) {
    SortDots(direction);
    // A copy: a move's completion may reach back into the board.
    std::vector<Ref<Dot>> order = _dots;
    // Each reference is resolved just before its move, so a dot that an earlier move destroyed is
    // skipped.
    for (auto& ref : order)
        if (auto* dot = ref.Get()) dot->Move(direction);
}

// Detaching first lets a slot count only once, however often it is passed afterwards. With 3
// targets the first two calls return early and the third scores and starts the closing animations.
void DotSyncMinigame::OnBallPassed(DotSlot* slot) {
    if (slot) slot->BallPassed.Detach(this, &DotSyncMinigame::OnBallPassed);
    ++_count;
    if (_count < _allCount) return;
    GainScore(WinScore, FeedbackType::SmallFeedback);
    for (auto& ref : _dots)
        if (auto* dot = ref.Get()) dot->GetGameObject()->SetActive(false);
    if (auto* bag = _bagAnimator.Get()) bag->SetTrigger("Finish");
    if (auto* camera = _cameraAnimator.Get()) camera->SetTrigger("Finish");
}

} // namespace DotSync
