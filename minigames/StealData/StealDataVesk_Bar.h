#pragma once
// The diamond set's Bar: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Bar.h"

class StealDataVesk_Bar : public StealData_Bar {
public:
    StealDataVesk_Bar() : StealData_Bar(StealDataVariant::Diamonds()) {}
};
