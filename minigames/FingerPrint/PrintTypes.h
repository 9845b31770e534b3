#pragma once
// The kinds of print: the four a level may ask for, and the decoys that only
// ever fill a wrong cell.
#include <string_view>

enum class PrintTypes { A = 0, B = 1, C = 2, D = 3, DontPick = 4 };

constexpr std::string_view PrintTypeName(PrintTypes type) {
    switch (type) {
    case PrintTypes::A:
        return "A";
    case PrintTypes::B:
        return "B";
    case PrintTypes::C:
        return "C";
    case PrintTypes::D:
        return "D";
    case PrintTypes::DontPick:
        return "DontPick";
    }
    return "?";
}
