#pragma once
// Deals the scratch card: one winning prize on exactly three cells, every
// other prize on at most two, the pictures placed on the cells in random
// order (the engine's seeded stream). Scratching and paying out do not exist.
//
// A deal needs at least 3 cells and, beside the winner, ceil((c - 3) / 2)
// other prizes for c cells (each of them fills two cells at most). Scene data
// below that is refused with a logged error and leaves the card as it was.
// Every deal starts from an empty card, so dealing again is a fresh deal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/Scratcher/ScratcherItems.h"
#include "screens/Scratcher/Scratcher_CellBehaviour.h"

#include <string>
#include <vector>

namespace Scratcher_Meta {

class Scratcher_GamePlay : public engine::Component {
public:
    // DecideItems, then PlaceItemsOnCards; false (logged) when refused.
    bool InitializeGamePlay();
    bool DecideItems();
    void PlaceItemsOnCards();

    // Empty when the scene data allows a deal; otherwise why not.
    std::string CheckDealLimits() const;
    // Distinct prizes needed for this many cells (winner included).
    static int RequiredPrizeCount(int cellCount);

    const std::vector<ScratcherItem>& ItemsOnGame() const { return _itemsOnGame; }
    const ScratcherItem& ResultItem() const { return _resultItem; }

    // ---- Scene data ----
    std::vector<engine::Ref<Scratcher_CellBehaviour>> _scratchableCells;
    std::vector<ScratcherItem> _scriptableItems;

private:
    std::vector<ScratcherItem> DistinctCatalogue() const;

    std::vector<ScratcherItem> _itemsOnGame;
    std::vector<ScratcherItem> _tempList;
    ScratcherItem _resultItem;
    ScratcherItem _nextItemToBeAdded;
};

} // namespace Scratcher_Meta
