#pragma once
// Where the room camera flies for a card's item: the room point it looks
// down on and its field of view there.
#include "engine/math/Vector3.h"

namespace ShopMeta {

struct AnimationSequence {
    engine::Vector3 GoToPosition;
    float FiledOfView = 60.0f;
};

} // namespace ShopMeta
