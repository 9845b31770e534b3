#pragma once
// Which level file a level template was built from (the scripted player reads it).
#include "engine/core/Component.h"

namespace heist::content::climb {

class ClimbLevelTag : public engine::Component {
public:
    int PlanIndex = -1;
};

} // namespace heist::content::climb
