#pragma once
// Beside the start animator: its clip calls ActivateObjects by name.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class StartAnimEvents : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _objectToActivate;
    void ActivateObjects() {
        for (auto& object : _objectToActivate)
            if (auto* go = object.Get()) go->SetActive(true);
    }
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
