#pragma once
// One cell of the scratch card: the prize picture under its scratch layer.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Scratcher_Meta {

class Scratcher_CellBehaviour : public engine::Component {
public:
    void SetCell(std::shared_ptr<engine::Sprite> prizeIcon);

    // True when the cell holds the winning prize.
    bool isPrizeItem = false;

    // ---- Scene data ----
    engine::Ref<engine::GameObject> _dirtyFace;
    engine::Ref<engine::ui::Image> _rewardImage;
};

} // namespace Scratcher_Meta
