/*
 * Saves the card states of the two shop sides as digit strings and their opened-before flags as
 * integers. The card lists are cached by LoadFromStorage and written through by their setters,
 * while the flags bypass the cache and work without a load.
 */
#include "game/Data/ShopItemsData.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"

#include <string>

using engine::Store;

namespace {

std::vector<ShopMeta::UICardState> Load(std::string_view key) {
    std::string text = Store::GetString(key, "1");
    std::vector<ShopMeta::UICardState> states;
    for (char c : text) {
        // The digit's distance from '0' is the state: "210" loads as Rewarded, Unlocked, Locked.
        if (c >= '0' && c <= '3')
            states.push_back(ShopMeta::UICardState(c - '0'));
        else
            engine::Log::Warning("shop card state '{0}' under {1} is not a state, skipped", std::string(1, c),
                                 key);
    }
    return states;
}

void Save(std::string_view key, const std::vector<ShopMeta::UICardState>& states) {
    std::string text;
    // Load reads one character per card, so this format holds only while each state's number is a
    // single digit.
    for (auto s : states)
        text += std::to_string(int(s));
    Store::SetString(key, text);
}

} // namespace

void ShopItemsData::LoadFromStorage() {
    _heavenUICardStates = Load(HEAVENUICARDSTATESKEY);
    _hellUICardStates = Load(HELLUICARDSTATESKEY);
}

void ShopItemsData::SetHeavenUICardStates(const std::vector<ShopMeta::UICardState>& states) {
    _heavenUICardStates = states;
    Save(HEAVENUICARDSTATESKEY, states);
}

void ShopItemsData::SetHellUICardStates(const std::vector<ShopMeta::UICardState>& states) {
    _hellUICardStates = states;
    Save(HELLUICARDSTATESKEY, states);
}

bool ShopItemsData::HeavenOpenedBefore() const {
    // Only 1 counts as opened; a missing key or another number reads as false.
    return Store::GetInt(HEAVENOPENEDBEFOREKEY, 0) == 1;
}
void ShopItemsData::SetHeavenOpenedBefore(bool opened) {
    Store::SetInt(HEAVENOPENEDBEFOREKEY, opened ? 1 : 0);
}
bool ShopItemsData::HellOpenedBefore() const {
    return Store::GetInt(HELLOPENEDBEFOREKEY, 0) == 1;
}
void ShopItemsData::SetHellOpenedBefore(bool opened) {
    Store::SetInt(HELLOPENEDBEFOREKEY, opened ? 1 : 0);
}
