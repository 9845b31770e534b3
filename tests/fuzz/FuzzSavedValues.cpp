// Saved values of any type under the saved-data keys, as a damaged or edited
// save would hold them: every loader ends up with a valid value or its default.
#include "engine/store/Store.h"
#include "game/Data/CharacterData.h"
#include "game/Data/GameData.h"
#include "game/Data/ShopItemsData.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using engine::Store;
using Managers::Data::CharacterData;
using Managers::Data::GameData;

// Turns the input bytes into a run of writes to the in-memory store, then lets three data classes
// load from it and checks the values they end up with. Keys come from this fixed table, so the
// input chooses only which entry to write, with what type and which bytes. The store outlives a
// single call, so it is emptied first, and all writes are done before the first load.
constexpr std::string_view Keys[] = {
    GameData::CurrentLevelKey,
    GameData::ScoreKey,
    GameData::SecondaryScoreKey,
    GameData::CurrentKeyCountKey,
    GameData::VibrationKey,
    GameData::RewardedSpinCountKey,
    CharacterData::HandSlotKey,
    CharacterData::HeadSlotKey,
    CharacterData::FeetSlotKey,
    CharacterData::BackSlotKey,
    CharacterData::BeltSlotKey,
    CharacterData::FaceSlotKey,
    CharacterData::NeckSlotKey,
    CharacterData::CompanionKey,
    CharacterData::GainedPercentageKey,
    CharacterData::RewardLevelIndexKey,
    CharacterData::CompanionLevelIndexKey,
    ShopItemsData::HEAVENUICARDSTATESKEY,
    ShopItemsData::HELLUICARDSTATESKEY,
    ShopItemsData::HEAVENOPENEDBEFOREKEY,
    ShopItemsData::HELLOPENEDBEFOREKEY,
};
// The key byte is taken modulo this count, 21 now, so byte 22 names entry 1. Adding or moving an
// entry changes which key an already kept input writes.
constexpr size_t KeyCount = sizeof Keys / sizeof Keys[0];

// A slot or companion value: a member of its enumeration (0 or 1 for all of them).
bool Member(int32_t v) {
    return v == 0 || v == 1;
}

} // namespace

// Each write: [key index][kind: 0 int, 1 float, 2 text, 3 delete][length][value bytes].
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    heist::fuzz::QuietLog();
    if (!Store::IsOpen()) Store::OpenMemory();
    Store::DeleteAll();
    // A write needs its whole three-byte header; one or two bytes left at the end are ignored.
    // Empty input writes nothing, so the loaders then see an empty store.
    for (size_t at = 0; at + 3 <= size;) {
        std::string_view key = Keys[data[at] % KeyCount];
        uint8_t kind = data[at + 1] % 4;
        // The loop condition keeps this subtraction from wrapping below zero. With 10 bytes in all
        // and a first length byte of 200, the value is cut to the 7 bytes that remain.
        size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        const uint8_t* value = data + at + 3;
        at += 3 + length;
        if (kind == 0 || kind == 1) {
            // Zero filling gives a value shorter than four bytes a fixed meaning; bytes after the
            // fourth are skipped.
            uint8_t bytes[4] = {};
            std::memcpy(bytes, value, std::min<size_t>(length, 4));
            int32_t i;
            float f;
            std::memcpy(&i, bytes, 4);
            // The raw bits can form a NaN or an infinity, which is what the isfinite check on the
            // gained percentage is there to catch.
            std::memcpy(&f, bytes, 4);
            kind == 0 ? Store::SetInt(key, i) : Store::SetFloat(key, f);
        } else if (kind == 2) {
            // Passing the length keeps zero bytes inside the text instead of ending it at the
            // first one.
            Store::SetString(key, std::string(reinterpret_cast<const char*>(value), length));
        } else {
            Store::DeleteKey(key);
        }
    }

    GameData game;
    game.LoadFromStorage();
    HEIST_FUZZ_CHECK(game.CurrentLevel() >= 0);
    HEIST_FUZZ_CHECK(game.Score() >= 0);
    HEIST_FUZZ_CHECK(game.SecondaryScore() >= 0);

    CharacterData character;
    character.LoadFromStorage();
    HEIST_FUZZ_CHECK(Member(int32_t(character.HandSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.HeadSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.FeetSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.BackSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.BeltSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.FaceSlotType())));
    HEIST_FUZZ_CHECK(Member(int32_t(character.NeckSlotType())));
    for (auto companion : character.Companions())
        HEIST_FUZZ_CHECK(Member(int32_t(companion)));
    HEIST_FUZZ_CHECK(std::isfinite(character.GainedPercentage()));

    ShopItemsData shop;
    shop.LoadFromStorage();
    for (const auto* states : {&shop.HeavenUICardStates(), &shop.HellUICardStates()})
        for (auto s : *states)
            HEIST_FUZZ_CHECK(int32_t(s) >= 0 && int32_t(s) <= 3);
    return 0;
}
