/*
 * Sets up a level of loot, wires it to the bin and the broom, and ends the game when the bin
 * reports that everything is in. Before activation it creates the level and attaches the
 * listeners; after activation it starts the thief and the broom's input. From then on the bin's
 * events drive it, and deactivation detaches what it attached to them.
 */
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"

namespace CollectGarbage {

using engine::Ref;

void CollectLeavesMiniGameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    if (_levelPrefabs.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levelPrefabs.size());
    // Wraps any index into the list, negative ones too: with 3 templates, 7 gives 1, and -1 gives
    // (-1 + 3) % 3 = 2.
    int index = ((minigameLevelIndex % count) + count) % count;
    _level = engine::Instantiate(_levelPrefabs[size_t(index)], GetGameObject());
    auto* level = _level.Get();
    auto* bin = _baseMagnet.Get();
    auto* broom = _broomMagnet.Get();
    // Checked before anything is attached, so a level that fails here leaves no listeners behind.
    if (!level || !bin || !broom) {
        engine::Log::Error("CollectLeavesMiniGameManager: level {0} has no loot, bin or broom",
                           _levelPrefabs[size_t(index)].Name());
        return;
    }
    _allCollectibles.clear();
    for (auto* item : level->GetComponentsInChildren<Collectibles>(true)) {
        item->Initialize();
        // An item's own report goes to the same CheckCounters that the bin runs for a catch; that
        // method detaches this listener again.
        item->OnCollected.Attach(bin, &CollectLeavesBaseMagnet::CheckCounters);
        _allCollectibles.push_back(item);
    }
    broom->Initialize();
    // Must follow the loop above: the size of the list is the total at which the bin raises
    // AllCollected.
    bin->Initialize(int(_allCollectibles.size()));
    // Lets the bin take an item off the broom's pull list without either of them knowing the
    // other.
    bin->DeleteLeafFromBroom.Attach(broom, &CollectLeavesBroomMagnet::RemoveHairFromList);
    bin->LeafCollected.Attach(this, &CollectLeavesMiniGameManager::OnLeafCollected);
    bin->LastFiveCollected.Attach(this, &CollectLeavesMiniGameManager::OnLastFiveCollected);
    bin->AllCollected.Attach(this, &CollectLeavesMiniGameManager::OnAllCollected);
}

void CollectLeavesMiniGameManager::OnJustAfterMiniGameActivated() {
    if (auto* thief = _thiefBehaviour.Get()) thief->StartAnim();
    // The broom listens to input from here on, yet its first press goes to the thief, whose
    // animation was started just above.
    if (auto* mover = _characterMover.Get()) mover->Initialize();
}

void CollectLeavesMiniGameManager::OnJustBeforeMiniGameDeActivated() {
    auto* bin = _baseMagnet.Get();
    // Activation attaches no event listeners without a bin, so there is nothing to detach.
    if (!bin) return;
    // A missing broom skips this one detach, while the manager's own listeners are still removed
    // below.
    if (auto* broom = _broomMagnet.Get())
        bin->DeleteLeafFromBroom.Detach(broom, &CollectLeavesBroomMagnet::RemoveHairFromList);
    bin->LeafCollected.Detach(this, &CollectLeavesMiniGameManager::OnLeafCollected);
    bin->LastFiveCollected.Detach(this, &CollectLeavesMiniGameManager::OnLastFiveCollected);
    bin->AllCollected.Detach(this, &CollectLeavesMiniGameManager::OnAllCollected);
}

void CollectLeavesMiniGameManager::OnLeafCollected() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
}

void CollectLeavesMiniGameManager::OnLastFiveCollected() {
    if (auto* broom = _broomMagnet.Get()) broom->EmpowerMagnet();
}

void CollectLeavesMiniGameManager::OnAllCollected() {
    // The bin can raise AllCollected more than once, as any report made at the full count raises
    // it; the flag keeps the score and the finish to one time.
    if (_isGameFinished) return;
    _isGameFinished = true;
    // Input is cut before the delay, so the broom takes no more drags while the win is shown.
    if (auto* mover = _characterMover.Get()) mover->Dispose();
    GainScore(WinScore, FeedbackType::SmallFeedback);
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    // The delayed call may outlive this object; it then finds null and does not finish anything.
    Ref<CollectLeavesMiniGameManager> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([self] {
                                   if (auto* me = self.Get()) me->FinishMiniGame(true);
                               }));
}

} // namespace CollectGarbage
