#pragma once
// A template piece kept for the roads that carry it; it has no behaviour.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class ObstacleDispose : public engine::Component {
public:
    engine::Ref<engine::GameObject> _disposeModel;

    void Dispose() {}
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
