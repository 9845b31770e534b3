#pragma once
// A dark disc on whatever lies under an item, smaller the higher the item
// is: on the flat-coloured shop it is what shows an item is in the air.
// Gone once the item is in the bag.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"

namespace heist::content::collectunnoticed {

class CollectUnnoticedShadow : public engine::Component {
public:
    engine::Ref<CollectUnnoticed_Item> Item;
    engine::Ref<engine::GameObject> Disc;
    float Size = 0.5f;

    void LateUpdate() override;
};

} // namespace heist::content::collectunnoticed
