#pragma once
// Where on his beam the climbing thief hangs.
#include <cstdint>

enum class Position : int32_t { LeftTip = 0, Middle = 1, RightTip = 2 };
