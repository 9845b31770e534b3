/*
 * Carries one locked-item offer from the opening test to the close. Activation draws an item into
 * _itemToChange, attaches the listeners and fills in the picture and name, and a granted video
 * later selects that same drawn item. The grant leads to HandleMicroGameClosing, whose animation
 * reports back through OnAnimEventOccured to deactivate the micro game. Scene references are
 * tested before use, so a scene lacking one goes without that part.
 */
#include "screens/MicroGames/ItemMicroGame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"

// Ids count from 0, so three items of which the first and last are locked give 0 and 2. Without a
// manager the list is empty, the same as when nothing is locked.
std::vector<int> ItemMicroGame::LockedItems(MiniGameTypes miniType) {
    std::vector<int> locked;
    auto* items = GameManager::RewardedObjectManager();
    if (!items) return locked;
    for (int id = 0; id < items->GetItemCount(miniType); ++id)
        if (items->GetItemData(miniType, id) == Managers::ItemStatus::Lock) locked.push_back(id);
    return locked;
}

bool ItemMicroGame::MayOfferItems(bool hasRewardedObjects, bool is2D, bool is3D, bool restarded) const {
    if (restarded || !hasRewardedObjects) return false;
    return (is2D && Is2DGame) || (is3D && !Is2DGame);
}

// The plain flags are tested first, so item statuses are read only for a level that could show the
// offer.
bool ItemMicroGame::CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType, bool,
                                              bool is2D, bool is3D, int, bool restarded) {
    return MayOfferItems(hasRewardedObjects, is2D, is3D, restarded) && !LockedItems(miniType).empty();
}

void ItemMicroGame::OnJustBeforeMicroGameActivated() {
    std::vector<int> locked = LockedItems(_miniGameType);
    // The upper bound is exclusive: three locked ids give an index of 0 to 2. With none locked
    // there is nothing to index, and the fallback 0 is an item without a picture.
    _itemToChange = locked.empty() ? 0 : locked[size_t(engine::Random::Range(0, int(locked.size())))];
    if (auto* trigger = _animEventTrigger.Get())
        trigger->AnimEventOccured.Attach(this, &ItemMicroGame::OnAnimEventOccured);
    // _bound stops a second activation from adding the click listeners twice; deactivation removes
    // them and clears it.
    if (!_bound) {
        _bound = true;
        if (auto* b = _rewardedButton.Get())
            _rewardedClick = b->OnClick.AddListener([this] { OnRewardedPressed(); });
        if (auto* b = _noThanksButton.Get())
            _noThanksClick = b->OnClick.AddListener([this] { OnNoThanksClicked(); });
    }
    ShowItem();
    if (auto* canvas = _canvas.Get()) canvas->PlaneDistance = CanvasPlaneDistance;
}

void ItemMicroGame::ShowItem() {
    // Entry i of the minigame's pictures shows item i + 1 (item 0 is the default and has none).
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    std::shared_ptr<engine::Sprite> picture;
    int index = _itemToChange - 1;
    // Item 0 gives index -1, so the sign is tested before the cast to an unsigned size. With four
    // pictures, item 4 reads entry 3 and item 5 falls past the end.
    if (mg && index >= 0 && size_t(index) < mg->RewardedObjectSprites().size())
        picture = mg->RewardedObjectSprites()[size_t(index)];
    if (!picture)
        engine::Log::Error("{0}: {1} has no picture for item {2}; the offer shows none", TypeName(),
                           Managers::NameOf(_miniGameType), _itemToChange);
    if (auto* image = _changeableShowRewardedObjectImage.Get()) {
        image->Sprite = picture;
        image->GetGameObject()->SetActive(picture != nullptr);
    }
    if (auto* name = _changeableShowRewardedObjectName.Get())
        name->SetText(picture ? picture->Name() : std::string());
}

void ItemMicroGame::OnJustAfterMicroGameActivated() {
    if (auto* camera = _camera.Get()) {
        camera->GetGameObject()->SetActive(false);
        camera->GetGameObject()->SetActive(true);
    }
    if (auto* animator = _animator.Get()) animator->SetTrigger("Start");
}

void ItemMicroGame::OnJustBeforeMicroGameDeActivated() {
    if (auto* trigger = _animEventTrigger.Get())
        trigger->AnimEventOccured.Detach(this, &ItemMicroGame::OnAnimEventOccured);
    if (_bound) {
        _bound = false;
        if (auto* b = _rewardedButton.Get()) b->OnClick.RemoveListener(_rewardedClick);
        if (auto* b = _noThanksButton.Get()) b->OnClick.RemoveListener(_noThanksClick);
    }
}

void ItemMicroGame::SetButtonsInteractable(bool on) {
    if (auto* b = _rewardedButton.Get()) b->Interactable = on;
    if (auto* b = _noThanksButton.Get()) b->Interactable = on;
}

void ItemMicroGame::OnRewardedAdWatched(std::string, std::string from, AdResult result) {
    // The buttons come back for every outcome, so a video that earned nothing leaves the offer
    // usable. A reward for this placement turns them off again before the item is granted.
    SetButtonsActive();
    if (result != AdResult::REWARD || from != Placement()) return;
    SetButtonsDeactive();
    SelectItem(_itemToChange);
    HandleMicroGameClosing(true);
}

void ItemMicroGame::HandleMicroGameClosing(bool rewarded) {
    // With an animator the micro game stays up until the clip raises FinishEvent.
    if (auto* animator = _animator.Get())
        animator->SetTrigger(rewarded ? "Open" : "Close");
    else
        DeActivateMicroGame(); // nothing to play: close at once rather than never
}

void ItemMicroGame::OnAnimEventOccured(const std::string& key) {
    if (key != FinishEvent) return;
    // Detached before deactivating, so a repeated event cannot close the micro game twice.
    if (auto* trigger = _animEventTrigger.Get())
        trigger->AnimEventOccured.Detach(this, &ItemMicroGame::OnAnimEventOccured);
    DeActivateMicroGame();
}
