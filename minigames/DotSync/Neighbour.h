#pragma once
// One authored neighbour of a slot: the adjacent slot and the swipe that
// leads from the owning slot to it.
#include "engine/core/Ref.h"
#include "minigames/DotSync/Direction.h"

namespace DotSync {

class DotSlot;

struct Neighbour {
    engine::Ref<DotSync::DotSlot> DotSlot;
    DotSync::Direction Direction = DotSync::Direction::Default;
};

} // namespace DotSync
