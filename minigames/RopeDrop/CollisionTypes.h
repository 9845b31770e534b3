#pragma once
// What a thing on the wall does to the thief when he touches it.
namespace RopeDrop {

enum class CollisionTypes { Die = 0, Coin = 1, FinishLine = 2 };

} // namespace RopeDrop
