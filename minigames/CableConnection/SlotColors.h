#pragma once
// The colours a cable end (and a harp slot) can carry; only ends of one
// colour join.
enum class SlotColors : int { Red = 0, Blue = 1, Green = 2, Purple = 3 };
