#pragma once
// The diamond set's Minigame: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Minigame.h"

class StealDataVesk_Minigame : public StealData_Minigame {
public:
    StealDataVesk_Minigame() : StealData_Minigame(StealDataVariant::Diamonds()) {}
};
