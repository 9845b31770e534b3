#pragma once
// Clears a car out of the police convoy's way: the traffic the player has
// left behind would otherwise be driven through by the convoy, stopped in
// its lane. Dispose hides the model (and what it carries) for good.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class ObstacleDispose : public engine::Component {
public:
    engine::Ref<engine::GameObject> _disposeModel;

    void Dispose() {
        if (auto* model = _disposeModel.Get()) model->SetActive(false);
    }
    bool IsDisposed() const {
        auto* model = _disposeModel.Get();
        return !model || !model->ActiveSelf();
    }
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
