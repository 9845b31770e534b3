#pragma once
// Saved states of the minigames' rewarded items (skins, tools), one integer
// per item under "<MiniGameType>_<item>". First-run defaults are written once
// (marker "__RODI__"); a set never written before gets its defaults at its
// first read. Defaults: item 0 Selected, the others Lock. Stored states are
// never overwritten by defaults.
#include "engine/core/Component.h"
#include "game/Managers/ItemStatus.h"
#include "game/Managers/MiniGameTypes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Managers {

class RewardedObjectManager : public engine::Component {
public:
    static constexpr std::string_view FirstRunKey = "__RODI__";

    void Initialize();
    ItemStatus GetItemData(MiniGameTypes miniGameType, int itemId);
    // Stores and flushes at once.
    void SetItemData(MiniGameTypes miniGameType, int itemId, ItemStatus status);
    int GetItemCount(MiniGameTypes miniGameType) const;
    // The highest-numbered Selected item; 0 when none is or the set is empty.
    int GetSelectedItem(MiniGameTypes miniGameType);

    static std::string ItemKey(MiniGameTypes miniGameType, int itemId);

    // Scene data.
    std::vector<MiniGameTypes> _rewardedLevelTypes = {
        MiniGameTypes::StealData,  MiniGameTypes::ThiefRunner,        MiniGameTypes::WobbleThief,
        MiniGameTypes::DogEscape,  MiniGameTypes::DodgeThief,         MiniGameTypes::LaserCut,
        MiniGameTypes::DrawEscape, MiniGameTypes::VerticalDodgeThief, MiniGameTypes::SpyDart,
        MiniGameTypes::Getaway};
    std::map<MiniGameTypes, int> _rewardedLevelTypesItemCount = {
        {MiniGameTypes::StealData, 2},
        {MiniGameTypes::ThiefRunner, 2},
        {MiniGameTypes::WobbleThief, 2},
        {MiniGameTypes::DogEscape, 2},
        {MiniGameTypes::DodgeThief, 2},
        {MiniGameTypes::LaserCut, 2},
        {MiniGameTypes::DroneRobbery, 2},
        {MiniGameTypes::VerticalDodgeThief, 2},
        {MiniGameTypes::SpyDart, 2},
        {MiniGameTypes::Getaway, 2},
        // Tools for the tool set and the item popups where they are tried out.
        {MiniGameTypes::CollectUnnoticed, 3}};

private:
    bool FirstRunInit() const;
    void SetFirstRunInit(bool value);
    void EnsureDefaults(MiniGameTypes miniGameType, int itemId);
};

} // namespace Managers
