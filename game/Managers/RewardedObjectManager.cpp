/*
 * Keeps each rewarded item's state as an integer in the store and fills in defaults. Initialize
 * writes them for the listed kinds once; reads go through EnsureDefaults, which covers sets that
 * Initialize did not write, such as CollectUnnoticed.
 */
#include "game/Managers/RewardedObjectManager.h"

#include "engine/store/Store.h"

namespace Managers {

using engine::Store;

// Item 1 of WobbleThief is "WobbleThief_1"; an undefined kind 40 falls back to its number, "40_1".
std::string RewardedObjectManager::ItemKey(MiniGameTypes miniGameType, int itemId) {
    std::string_view name = NameOf(miniGameType);
    std::string type = name.empty() ? std::to_string(int(miniGameType)) : std::string(name);
    return type + "_" + std::to_string(itemId);
}

bool RewardedObjectManager::FirstRunInit() const {
    return Store::HasKey(FirstRunKey);
}

void RewardedObjectManager::SetFirstRunInit(bool value) {
    Store::SetString(FirstRunKey, value ? "True" : "False");
    Store::Save();
}

void RewardedObjectManager::Initialize() {
    if (FirstRunInit()) return;
    for (MiniGameTypes type : _rewardedLevelTypes) {
        int count = GetItemCount(type);
        for (int i = 1; i < count; ++i)
            SetItemData(type, i, ItemStatus::Lock);
        // Written even when the kind has no count: DrawEscape gets item 0 and no others.
        SetItemData(type, 0, ItemStatus::Selected);
    }
    // The marker goes last, so a run cut short repeats the defaults next time.
    SetFirstRunInit(true);
}

// One missing key triggers a pass over the whole set, writing only the gaps.
void RewardedObjectManager::EnsureDefaults(MiniGameTypes miniGameType, int itemId) {
    if (Store::HasKey(ItemKey(miniGameType, itemId))) return;
    int count = GetItemCount(miniGameType);
    for (int i = 1; i < count; ++i)
        if (!Store::HasKey(ItemKey(miniGameType, i))) SetItemData(miniGameType, i, ItemStatus::Lock);
    if (!Store::HasKey(ItemKey(miniGameType, 0))) SetItemData(miniGameType, 0, ItemStatus::Selected);
}

ItemStatus RewardedObjectManager::GetItemData(MiniGameTypes miniGameType, int itemId) {
    EnsureDefaults(miniGameType, itemId);
    return ItemStatus(Store::GetInt(ItemKey(miniGameType, itemId), int(ItemStatus::Selected)));
}

// Other items keep their states, so selecting one does not deselect another.
void RewardedObjectManager::SetItemData(MiniGameTypes miniGameType, int itemId, ItemStatus status) {
    Store::SetInt(ItemKey(miniGameType, itemId), int(status));
    Store::Save();
}

int RewardedObjectManager::GetItemCount(MiniGameTypes miniGameType) const {
    auto it = _rewardedLevelTypesItemCount.find(miniGameType);
    return it == _rewardedLevelTypesItemCount.end() ? 0 : it->second;
}

int RewardedObjectManager::GetSelectedItem(MiniGameTypes miniGameType) {
    for (int i = GetItemCount(miniGameType) - 1; i >= 0; --i)
        if (GetItemData(miniGameType, i) == ItemStatus::Selected) return i;
    return 0;
}

} // namespace Managers
