#pragma once
// The diamond set's Level: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Level.h"

class StealDataVesk_Level : public StealData_Level {
public:
    StealDataVesk_Level() : StealData_Level(StealDataVariant::Diamonds()) {}
};
