/*
 * Keeps the player's equipped items, companions and reward progress in memory and mirrors each
 * change to the key-value store. LoadFromStorage fills the members and replaces bad slot,
 * companion and progress values with usable ones; the getters then answer from memory. It has to
 * run before AddCompanion, which rewrites the whole saved list from the one in memory. Setters
 * update the member first, then the store, and callbacks come last, so they see both up to date.
 */
#include "game/Data/CharacterData.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "game/Utilities/Extensions.h"

#include <algorithm>
#include <cmath>

namespace Managers::Data {

using engine::Store;

namespace {

// Every slot enumeration, and the companions, hold the members 0 and 1.
bool IsSlotMember(int value) {
    // LoadSlot and the companion loader cast to an enumeration only after this check, so a new
    // member with value 2 would be dropped on load until the range here is widened.
    return value == 0 || value == 1;
}

// A stored number that names no item of the slot (a damaged or edited save)
// reads as the empty slot.
template <class E> E LoadSlot(std::string_view key) {
    // A missing key gives 0, the None member of the slot enumerations. A rejected value is
    // replaced only in memory; the store keeps it until the slot is next set.
    int value = Store::GetInt(key, 0);
    if (IsSlotMember(value)) return E(value);
    engine::Log::Warning("saved slot {0} holds {1}, which names no item; the slot reads as empty", key,
                         value);
    return E(0);
}

} // namespace

void CharacterData::LoadFromStorage() {
    _hand = LoadSlot<HandSlotTypes>(HandSlotKey);
    _head = LoadSlot<HeadSlotTypes>(HeadSlotKey);
    _feet = LoadSlot<FeetSlotTypes>(FeetSlotKey);
    _back = LoadSlot<BackSlotTypes>(BackSlotKey);
    _belt = LoadSlot<BeltSlotTypes>(BeltSlotKey);
    _face = LoadSlot<FaceSlotTypes>(FaceSlotKey);
    _neck = LoadSlot<NeckSlotTypes>(NeckSlotKey);
    // Clearing first lets a repeated load replace the list instead of adding to it.
    _companions.clear();
    std::string text = Store::GetString(CompanionKey, "");
    if (!text.empty()) {
        // For "0,,7,x,1" the empty piece is passed over silently, 7 and x are each warned about,
        // and the list becomes Corgi, Akita. Here 0 is a real companion, not an empty mark as it
        // is for slots.
        for (std::string_view piece : engine::Text::Split(text, ',')) {
            if (piece.empty()) continue;
            if (auto v = Utilities::Extensions::TryParseInt(piece); v && IsSlotMember(*v))
                _companions.push_back(CompanionTypes(*v));
            else if (v)
                engine::Log::Warning("saved companion {0} names no companion, skipped", *v);
            else
                engine::Log::Warning("saved companion \"{0}\" is not an integer, skipped", piece);
        }
    }
    _gainedPercentage = Store::GetFloat(GainedPercentageKey, 0.0f);
    if (!std::isfinite(_gainedPercentage)) {
        // Not a number (or infinite) fills no reward bar: start it empty.
        engine::Log::Warning("saved reward progress {0} is not a finite number; starting at 0",
                             _gainedPercentage);
        _gainedPercentage = 0.0f;
    }
    _rewardLevelIndex = Store::GetInt(RewardLevelIndexKey, 0);
    _companionLevelIndex = Store::GetInt(CompanionLevelIndexKey, 0);
}

void CharacterData::SetGainedPercentage(float value) {
    _gainedPercentage = value;
    Store::SetFloat(GainedPercentageKey, value);
}

void CharacterData::SetRewardLevelIndex(int value) {
    _rewardLevelIndex = value;
    Store::SetInt(RewardLevelIndexKey, value);
}

void CharacterData::SetCompanionLevelIndex(int value) {
    _companionLevelIndex = value;
    Store::SetInt(CompanionLevelIndexKey, value);
}

void CharacterData::SetSlot(const CharacterEnumValue& item, const std::function<void()>& onSuccess) {
    auto store = [](auto& slot, auto value, std::string_view key) {
        slot = value;
        Store::SetInt(key, int(value));
        return true;
    };
    // The branch is picked at compile time for each alternative of the variant. monostate and
    // CompanionTypes fall to the last one and give false, and so would a new slot enumeration
    // until it gets a branch of its own. Passing a None member is a normal store: it empties the
    // slot and counts as success.
    bool stored = std::visit(
        [&](auto v) {
            using V = decltype(v);
            if constexpr (std::is_same_v<V, HandSlotTypes>)
                return store(_hand, v, HandSlotKey);
            else if constexpr (std::is_same_v<V, HeadSlotTypes>)
                return store(_head, v, HeadSlotKey);
            else if constexpr (std::is_same_v<V, FeetSlotTypes>)
                return store(_feet, v, FeetSlotKey);
            else if constexpr (std::is_same_v<V, BackSlotTypes>)
                return store(_back, v, BackSlotKey);
            else if constexpr (std::is_same_v<V, BeltSlotTypes>)
                return store(_belt, v, BeltSlotKey);
            else if constexpr (std::is_same_v<V, FaceSlotTypes>)
                return store(_face, v, FaceSlotKey);
            else if constexpr (std::is_same_v<V, NeckSlotTypes>)
                return store(_neck, v, NeckSlotKey);
            else
                return false;
        },
        item);
    if (!stored) {
        engine::Log::Error("NotSuitableItem");
        return;
    }
    if (onSuccess) onSuccess();
}

void CharacterData::AddCompanion(CompanionTypes companion, const std::function<void()>& onSuccess) {
    if (HasCompanion(companion)) return;
    _companions.push_back(companion);
    std::string text;
    for (auto c : _companions) {
        // The comma goes before every value but the first, since text is empty only then. Adding
        // Corgi to a list holding Akita saves "1,0", so the order of adding survives a reload.
        if (!text.empty()) text += ',';
        text += std::to_string(int(c));
    }
    Store::SetString(CompanionKey, text);
    if (onSuccess) onSuccess();
}

bool CharacterData::HasCompanion(CompanionTypes companion) const {
    return std::find(_companions.begin(), _companions.end(), companion) != _companions.end();
}

// Keeps the logging out of IsSlotEmpty, a template in the header, so the header needs no log
// include.
void CharacterData::SlotTypeNotFound(const char* typeName) {
    engine::Log::Error("Slot Type is not found : [{0}]", typeName);
}

} // namespace Managers::Data
