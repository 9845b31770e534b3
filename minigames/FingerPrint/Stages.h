#pragma once
// The stage machine of a FingerPrint play, entered in this order.
enum class Stages { Default = 0, PaintStage1 = 1, PickStage1 = 2, PaintStage2 = 3, PickStage2 = 4, End = 5 };
