#pragma once
// One WaterPipe level: its pieces, and the few it turns out of place.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace GameMechBehaviours::MiniGames::WaterPipe {

class PipeCellBehaviour;

class WaterPipeLevelBehaviour : public engine::Component {
public:
    // Every piece to its solution, then `shuffledCount` distinct pieces a quarter turn back.
    void InitializeAndShuffleLevel(int shuffledCount);
    // In list order, stopping at the first wrong piece.
    bool AllCorrect() const;

    std::vector<engine::Ref<PipeCellBehaviour>> _allPipes;
    std::vector<engine::Ref<PipeCellBehaviour>> _shuffledPipes;
};

} // namespace GameMechBehaviours::MiniGames::WaterPipe
