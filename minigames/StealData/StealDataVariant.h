#pragma once
// What tells the data download from the diamond grab. Both sets run the same
// components and read their differences from one of these two tables.
#include "game/Managers/MiniGameTypes.h"

struct StealDataVariant {
    const char* Name;
    Managers::MiniGameTypes Kind;
    // The bar has its own animator ("Fill", "Stop", "Win") and transfer text; diamonds have neither.
    bool HasBarAnimator;
    // Letting go rewinds the download to the last whole unit.
    bool StopLosesUnitUnderWay;
    // Seconds between the last unit and the thief's win (0: at once).
    float WinDelay;
    // The thief is picked from _thiefs by the selected skin; else the one authored _thief.
    bool ThiefBySkin;

    static constexpr int WinScore = 210;
    static constexpr float FinishDelay = 1.5f;
    static constexpr float FailPopupDelay = 2.0f;
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float FirstLookDelay = 3.0f;

    static const StealDataVariant& DataBar();
    static const StealDataVariant& Diamonds();
};
