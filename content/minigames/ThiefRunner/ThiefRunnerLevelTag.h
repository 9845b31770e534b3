#pragma once
// Which street file a level template was built from (the scripted player reads it).
#include "engine/core/Component.h"

namespace heist::content::thiefrunner {

class ThiefRunnerLevelTag : public engine::Component {
public:
    int StreetIndex = -1;
};

} // namespace heist::content::thiefrunner
