/*
 * Maps level ids to names and back. An id is a code from 1 to 34 times 100 plus a variant from 0
 * to 25; its name is the code in capital letters followed by one small letter. The table is built
 * once, on first use, while validity is checked by arithmetic alone.
 */
#include "game/Level/LevelIDs.h"

#include <array>
#include <unordered_map>

namespace GameMechBehaviours::Level::Enums {
namespace {

constexpr int FirstCode = 1;
constexpr int LastCode = 34;
constexpr int Variants = 26;

// Counts like spreadsheet columns, with no zero digit, hence the decrement before each division:
// 26 gives "Z", 27 gives "AA", 34 gives "AH".
std::string CodeLetters(int code) {
    std::string s;
    while (code > 0) {
        --code;
        s.insert(s.begin(), char('A' + code % 26));
        code /= 26;
    }
    return s;
}

struct Table {
    std::array<LevelIDs, LevelIDCount> Ids{};
    std::array<std::string, LevelIDCount> Names;
    std::unordered_map<std::string_view, LevelIDs> ByName;

    Table() {
        size_t i = 0;
        for (int code = FirstCode; code <= LastCode; ++code) {
            std::string letters = CodeLetters(code);
            for (int v = 0; v < Variants; ++v, ++i) {
                Ids[i] = LevelIDs(code * 100 + v);
                Names[i] = letters + char('a' + v);
            }
        }
        // The map's keys are views into Names, so those strings must be complete before this loop
        // and must never change or move afterwards.
        for (size_t k = 0; k < Names.size(); ++k)
            ByName.emplace(Names[k], Ids[k]);
    }

    // Position in declaration order, or -1.
    static int IndexOf(LevelIDs id) {
        // Id 2703 splits into code 27 and variant 3, so its position is 26 * 26 + 3 = 679 and its
        // name "AAd".
        int value = int(id);
        int code = value / 100, variant = value % 100;
        if (value < 0 || code < FirstCode || code > LastCode || variant >= Variants) return -1;
        return (code - FirstCode) * Variants + variant;
    }
};

const Table& T() {
    static const Table t;
    return t;
}

} // namespace

std::string_view NameOf(LevelIDs id) {
    int i = Table::IndexOf(id);
    return i < 0 ? std::string_view() : std::string_view(T().Names[size_t(i)]);
}

std::optional<LevelIDs> ParseLevelID(std::string_view name) {
    auto& byName = T().ByName;
    auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

bool IsDefined(LevelIDs id) {
    return Table::IndexOf(id) >= 0;
}

// Gives "AA" for "AAd", and an empty string for an undefined id.
std::string GameLetterCode(LevelIDs id) {
    std::string_view name = NameOf(id);
    if (name.empty()) return {};
    // The last character is the variant; then keep cutting while the character
    // just before the cut is not an upper-case letter.
    size_t end = name.size() - 1;
    while (end > 0 && !(name[end - 1] >= 'A' && name[end - 1] <= 'Z'))
        --end;
    return std::string(name.substr(0, end));
}

const LevelIDs* AllLevelIDs() {
    return T().Ids.data();
}

} // namespace GameMechBehaviours::Level::Enums
