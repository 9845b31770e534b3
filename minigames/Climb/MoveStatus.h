#pragma once
// What the climbing thief is doing. The numbers are authored data (5 is
// unused); the game plays Idle, Right, Left, the two Ready and the two side jumps.
#include <cstdint>

enum class MoveStatus : int32_t {
    Idle = 0,
    Right = 1,
    Left = 2,
    ReadyRight = 3,
    ReadyLeft = 4,
    ReadyUp = 6,
    ReadyDown = 7,
    JumpLeft = 8,
    JumpRight = 9,
    JumpUp = 10,
    JumpDown = 11,
};
