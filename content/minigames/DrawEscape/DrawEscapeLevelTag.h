#pragma once
// Which authored level a built level is, so tools that play it by script
// find its solution. Carries no behaviour.
#include "engine/core/Component.h"

namespace heist::content::drawescape {

class DrawEscapeLevelTag : public engine::Component {
public:
    // Into Levels().
    int LevelIndex = 0;
};

} // namespace heist::content::drawescape
