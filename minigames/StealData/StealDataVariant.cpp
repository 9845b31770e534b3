/*
 * Holds the two difference tables as function-local statics. Each is built on the first call and
 * then lives until the program ends, so components can keep a reference to it instead of a copy.
 */
#include "minigames/StealData/StealDataVariant.h"

const StealDataVariant& StealDataVariant::DataBar() {
    static const StealDataVariant v{
        .Name = "StealData",
        .Kind = Managers::MiniGameTypes::StealData,
        .HasBarAnimator = true,
        .StopLosesUnitUnderWay = false,
        .WinDelay = 0.0f,
        .ThiefBySkin = true,
    };
    return v;
}

const StealDataVariant& StealDataVariant::Diamonds() {
    static const StealDataVariant v{
        .Name = "StealDiamonds",
        .Kind = Managers::MiniGameTypes::StealDiamonds,
        .HasBarAnimator = false,
        .StopLosesUnitUnderWay = true,
        .WinDelay = 0.25f,
        .ThiefBySkin = false,
    };
    return v;
}
