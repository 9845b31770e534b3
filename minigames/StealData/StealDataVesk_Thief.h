#pragma once
// The diamond set's Thief: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Thief.h"

class StealDataVesk_Thief : public StealData_Thief {
public:
    StealDataVesk_Thief() : StealData_Thief(StealDataVariant::Diamonds()) {}
};
