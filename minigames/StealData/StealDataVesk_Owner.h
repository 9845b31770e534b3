#pragma once
// The diamond set's Owner: the first set's, read through the diamond table.
#include "minigames/StealData/StealData_Owner.h"

class StealDataVesk_Owner : public StealData_Owner {};
