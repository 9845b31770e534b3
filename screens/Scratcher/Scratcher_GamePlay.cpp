/*
 * Deals a card in two steps: DecideItems draws which prizes are on it, and PlaceItemsOnCards
 * scatters them over the cells. _tempList joins the two: it is first the pool of losing prizes,
 * then a copy of the dealt card that placing uses up. Each placement therefore needs a successful
 * DecideItems before it.
 */
#include "screens/Scratcher/Scratcher_GamePlay.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Utilities/Extensions.h"

#include <algorithm>

namespace Scratcher_Meta {

namespace {
constexpr int WinningCount = 3;
constexpr int OtherPrizeLimit = 2;
} // namespace

// For 9 cells, 6 are left beside the winner's; (6 + 1) / 2 gives 3 losing prizes, so 4 in all.
int Scratcher_GamePlay::RequiredPrizeCount(int cellCount) {
    int others = std::max(0, cellCount - WinningCount);
    return 1 + (others + OtherPrizeLimit - 1) / OtherPrizeLimit;
}

std::vector<ScratcherItem> Scratcher_GamePlay::DistinctCatalogue() const {
    std::vector<ScratcherItem> distinct;
    // Nulls are skipped and a prize listed twice counts once, so repeating it does not raise its
    // chance.
    for (const ScratcherItem& item : _scriptableItems)
        if (item && std::find(distinct.begin(), distinct.end(), item) == distinct.end())
            distinct.push_back(item);
    return distinct;
}

std::string Scratcher_GamePlay::CheckDealLimits() const {
    int cells = int(_scratchableCells.size());
    if (cells < WinningCount)
        return "the card has " + std::to_string(cells) + " cells; a deal needs at least 3";
    int prizes = int(DistinctCatalogue().size());
    int needed = RequiredPrizeCount(cells);
    if (prizes < needed)
        return "the catalogue has " + std::to_string(prizes) + " distinct prizes; " + std::to_string(cells) +
               " cells need at least " + std::to_string(needed);
    return {};
}

bool Scratcher_GamePlay::InitializeGamePlay() {
    if (!DecideItems()) return false;
    PlaceItemsOnCards();
    return true;
}

bool Scratcher_GamePlay::DecideItems() {
    if (std::string error = CheckDealLimits(); !error.empty()) {
        engine::Log::Error("Scratcher_GamePlay: cannot deal: {0}", error);
        return false;
    }
    // A fresh card every deal.
    _itemsOnGame.clear();
    _tempList = DistinctCatalogue();
    // The limit check guarantees at least one prize here, even for the smallest card of 3 cells.
    _resultItem = _tempList[size_t(engine::Random::Range(0, int(_tempList.size())))];
    std::erase(_tempList, _resultItem);
    _itemsOnGame.insert(_itemsOnGame.end(), WinningCount, _resultItem);
    // The pool cannot run dry: with 9 cells and 3 losing prizes there are 6 places for 6 draws, so
    // the last draw still finds one prize below its limit.
    for (size_t cell = WinningCount; cell < _scratchableCells.size(); ++cell) {
        // Picking among the prizes still below their limit draws exactly what
        // drawing again until one is would, without the unbounded loop.
        std::vector<ScratcherItem> open;
        for (const ScratcherItem& item : _tempList)
            if (Utilities::Extensions::CheckCountOfItem(_itemsOnGame, item) != OtherPrizeLimit)
                open.push_back(item);
        _nextItemToBeAdded = Utilities::Extensions::PickRandom(open);
        _itemsOnGame.push_back(_nextItemToBeAdded);
    }
    // A copy, so that placing can empty _tempList while ItemsOnGame keeps the deal.
    _tempList = _itemsOnGame;
    return true;
}

void Scratcher_GamePlay::PlaceItemsOnCards() {
    size_t n = _tempList.size();
    for (size_t i = 0; i < n && !_tempList.empty(); ++i) {
        int pick = engine::Random::Range(0, int(_tempList.size()));
        ScratcherItem item = _tempList[size_t(pick)];
        _tempList.erase(_tempList.begin() + pick);
        Scratcher_CellBehaviour* cell = i < _scratchableCells.size() ? _scratchableCells[i].Get() : nullptr;
        if (!cell) {
            engine::Log::Error("Scratcher_GamePlay: cell {0} is missing; its prize is left out", i);
            continue;
        }
        cell->SetCell(item ? item->cardIcon : nullptr);
        cell->isPrizeItem = item == _resultItem;
    }
}

} // namespace Scratcher_Meta
