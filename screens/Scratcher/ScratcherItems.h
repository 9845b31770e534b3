#pragma once
// One prize of the scratch card: a name and the picture a cell shows. Prizes
// are told apart by identity (the same object), never by name.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

struct ScratcherItems {
    std::string itemName;
    std::shared_ptr<engine::Sprite> cardIcon;
};

using ScratcherItem = std::shared_ptr<const ScratcherItems>;
