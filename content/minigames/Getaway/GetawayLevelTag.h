#pragma once
// Which authored road a built road is, so the scripted player finds its
// script. Carries no behaviour.
#include "engine/core/Component.h"

namespace heist::content::getaway {

class GetawayLevelTag : public engine::Component {
public:
    // Into Roads().
    int RoadIndex = 0;
};

} // namespace heist::content::getaway
