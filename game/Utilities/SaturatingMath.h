#pragma once
// Sums of saved counters (level index, money) that stop at the int limits
// instead of wrapping: a damaged save at the limit plays on with its numbers
// pinned, never negative.
#include <limits>

namespace Utilities {

constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// The number a player sees for a level index (index + 1), pinned at the limit.
constexpr int LevelNumberOf(int levelIndex) {
    return SaturatingAdd(levelIndex < 0 ? 0 : levelIndex, 1);
}

} // namespace Utilities
