#pragma once
// The cosmetic slot kinds and companions, saved as their integer values.
// Reached as Managers::Data::CharacterData::HandSlotTypes and so on.
#include <cstdint>
#include <variant>

namespace Managers::Data {

enum class HandSlotTypes : int32_t { None = 0, Boxing = 1 };
enum class HeadSlotTypes : int32_t { None = 0, Fighter = 1 };
enum class FeetSlotTypes : int32_t { None = 0, Boxing = 1 };
enum class BackSlotTypes : int32_t { None = 0, Cape = 1 };
enum class BeltSlotTypes : int32_t { None = 0, Boxing = 1 };
enum class FaceSlotTypes : int32_t { None = 0, SunGlasses = 1 };
enum class NeckSlotTypes : int32_t { None = 0, PearlNecklace = 1 };
enum class CompanionTypes : int32_t { Corgi = 0, Akita = 1 };

// A value of any of the enumerations above; monostate is "no item".
using CharacterEnumValue =
    std::variant<std::monostate, HandSlotTypes, HeadSlotTypes, FeetSlotTypes, BackSlotTypes, BeltSlotTypes,
                 FaceSlotTypes, NeckSlotTypes, CompanionTypes>;

} // namespace Managers::Data
