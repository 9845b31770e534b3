#pragma once
// The diamond set's Gameplay: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Gameplay.h"

class StealDataVesk_Gameplay : public StealData_Gameplay {};
