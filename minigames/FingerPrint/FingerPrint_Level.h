#pragma once
// One authored level: the print kind wanted in phase 1 and in phase 2.
#include "minigames/FingerPrint/PrintTypes.h"

#include <string>
#include <vector>

struct FingerPrint_Level {
    std::string Name;
    std::vector<PrintTypes> _stages;
};
