#pragma once
// Cosmetic slots, companions and reward progress. Slots are saved as their
// integer values; the companions as their values joined by ",".
#include "game/Data/CharacterSlots.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Managers::Data {

class CharacterData {
public:
    using HandSlotTypes = Data::HandSlotTypes;
    using HeadSlotTypes = Data::HeadSlotTypes;
    using FeetSlotTypes = Data::FeetSlotTypes;
    using BackSlotTypes = Data::BackSlotTypes;
    using BeltSlotTypes = Data::BeltSlotTypes;
    using FaceSlotTypes = Data::FaceSlotTypes;
    using NeckSlotTypes = Data::NeckSlotTypes;
    using CompanionTypes = Data::CompanionTypes;

    static constexpr std::string_view HandSlotKey = "__HANDSLOTTYPEKEY__";
    static constexpr std::string_view HeadSlotKey = "__HEADSLOTTYPEKEY__";
    static constexpr std::string_view FeetSlotKey = "__FEETSLOTTYPEKEY__";
    static constexpr std::string_view BackSlotKey = "__BACKSLOTTYPEKEY__";
    static constexpr std::string_view BeltSlotKey = "__BELTSLOTTYPEKEY__";
    static constexpr std::string_view FaceSlotKey = "__FACESLOTTYPEKEY__";
    static constexpr std::string_view NeckSlotKey = "__NECKSLOTTYPEKEY__";
    static constexpr std::string_view CompanionKey = "__COMPANIONTYPEKEY__";
    static constexpr std::string_view GainedPercentageKey = "__GAINEDPERCENTAGEKEY__";
    static constexpr std::string_view RewardLevelIndexKey = "__REWARDLEVELINDEXKEY__";
    static constexpr std::string_view CompanionLevelIndexKey = "__COMPANIONLEVELINDEXKEY__";

    // Reads every key. A companion piece that is not an integer is skipped
    // with a warning (the store only ever holds what AddCompanion wrote, but
    // a damaged save must not stop the game).
    void LoadFromStorage();

    HandSlotTypes HandSlotType() const { return _hand; }
    HeadSlotTypes HeadSlotType() const { return _head; }
    FeetSlotTypes FeetSlotType() const { return _feet; }
    BackSlotTypes BackSlotType() const { return _back; }
    BeltSlotTypes BeltSlotType() const { return _belt; }
    FaceSlotTypes FaceSlotType() const { return _face; }
    NeckSlotTypes NeckSlotType() const { return _neck; }
    const std::vector<CompanionTypes>& Companions() const { return _companions; }
    float GainedPercentage() const { return _gainedPercentage; }
    void SetGainedPercentage(float value);
    int RewardLevelIndex() const { return _rewardLevelIndex; }
    void SetRewardLevelIndex(int value);
    int CompanionLevelIndex() const { return _companionLevelIndex; }
    void SetCompanionLevelIndex(int value);

    // Stores a slot item in its slot and runs onSuccess; anything else (no
    // item, a companion) logs "NotSuitableItem" and changes nothing.
    void SetSlot(const CharacterEnumValue& item, const std::function<void()>& onSuccess = {});
    // For a slot enumeration: whether that slot is None; for CompanionTypes:
    // whether there are none. Any other type logs "Slot Type is not found : [..]".
    template <class E> std::optional<bool> IsSlotEmpty() const;
    // Appends, saves and runs onSuccess when not yet present; otherwise nothing.
    void AddCompanion(CompanionTypes companion, const std::function<void()>& onSuccess = {});
    bool HasCompanion(CompanionTypes companion) const;

private:
    static void SlotTypeNotFound(const char* typeName);

    HandSlotTypes _hand = HandSlotTypes::None;
    HeadSlotTypes _head = HeadSlotTypes::None;
    FeetSlotTypes _feet = FeetSlotTypes::None;
    BackSlotTypes _back = BackSlotTypes::None;
    BeltSlotTypes _belt = BeltSlotTypes::None;
    FaceSlotTypes _face = FaceSlotTypes::None;
    NeckSlotTypes _neck = NeckSlotTypes::None;
    std::vector<CompanionTypes> _companions;
    float _gainedPercentage = 0.0f;
    int _rewardLevelIndex = 0;
    int _companionLevelIndex = 0;
};

template <class E> std::optional<bool> CharacterData::IsSlotEmpty() const {
    if constexpr (std::is_same_v<E, HandSlotTypes>)
        return _hand == HandSlotTypes::None;
    else if constexpr (std::is_same_v<E, HeadSlotTypes>)
        return _head == HeadSlotTypes::None;
    else if constexpr (std::is_same_v<E, FeetSlotTypes>)
        return _feet == FeetSlotTypes::None;
    else if constexpr (std::is_same_v<E, BackSlotTypes>)
        return _back == BackSlotTypes::None;
    else if constexpr (std::is_same_v<E, BeltSlotTypes>)
        return _belt == BeltSlotTypes::None;
    else if constexpr (std::is_same_v<E, FaceSlotTypes>)
        return _face == FaceSlotTypes::None;
    else if constexpr (std::is_same_v<E, NeckSlotTypes>)
        return _neck == NeckSlotTypes::None;
    else if constexpr (std::is_same_v<E, CompanionTypes>)
        return _companions.empty();
    else {
        SlotTypeNotFound(typeid(E).name());
        return std::nullopt;
    }
}

} // namespace Managers::Data
