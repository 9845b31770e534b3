/*
 * Puts a prize picture on the cell's image; without an image it does nothing.
 */
#include "screens/Scratcher/Scratcher_CellBehaviour.h"

namespace Scratcher_Meta {

void Scratcher_CellBehaviour::SetCell(std::shared_ptr<engine::Sprite> prizeIcon) {
    if (auto* image = _rewardImage.Get()) image->Sprite = std::move(prizeIcon);
}

} // namespace Scratcher_Meta
