#pragma once
// The shop's saved record: a list of card states per side, saved as one
// digit per card in card order, and an opened-before flag per side.
#include "game/Data/UICardState.h"

#include <string_view>
#include <vector>

class ShopItemsData {
public:
    static constexpr std::string_view HEAVENUICARDSTATESKEY = "__HEAVENUICARDSTATESKEY__";
    static constexpr std::string_view HELLUICARDSTATESKEY = "__HELLUICARDSTATESKEY__";
    static constexpr std::string_view HEAVENOPENEDBEFOREKEY = "__HEAVENOPENEDBEFOREKEY__";
    static constexpr std::string_view HELLOPENEDBEFOREKEY = "__HELLOPENEDBEFOREKEY__";

    // Both lists from the store ("1", one Unlocked card, when missing). A
    // character that is not a state's digit (0 to 3) is skipped.
    void LoadFromStorage();

    const std::vector<ShopMeta::UICardState>& HeavenUICardStates() const { return _heavenUICardStates; }
    // Keeps the list and saves it at once.
    void SetHeavenUICardStates(const std::vector<ShopMeta::UICardState>& states);
    const std::vector<ShopMeta::UICardState>& HellUICardStates() const { return _hellUICardStates; }
    void SetHellUICardStates(const std::vector<ShopMeta::UICardState>& states);

    // Read from the store on every access; true exactly when it holds 1.
    bool HeavenOpenedBefore() const;
    void SetHeavenOpenedBefore(bool opened);
    bool HellOpenedBefore() const;
    void SetHellOpenedBefore(bool opened);

private:
    std::vector<ShopMeta::UICardState> _heavenUICardStates;
    std::vector<ShopMeta::UICardState> _hellUICardStates;
};
