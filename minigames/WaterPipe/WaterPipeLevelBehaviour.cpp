/*
 * Puts a level's pipes in their start state, turns a random few away from it, and reports whether
 * the pipes stand right.
 */
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"

#include "game/Utilities/Extensions.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"

namespace GameMechBehaviours::MiniGames::WaterPipe {

void WaterPipeLevelBehaviour::InitializeAndShuffleLevel(int shuffledCount) {
    for (auto& ref : _allPipes)
        if (auto* pipe = ref.Get()) pipe->Initialize();
    // Emptied first, so a repeated setup does not keep pipes from the last shuffle.
    _shuffledPipes.clear();
    for (auto& ref : Utilities::Extensions::GetRandomElements(_allPipes, shuffledCount)) {
        if (!ref) continue;
        _shuffledPipes.push_back(ref);
        ref->SetShuffledEuler();
    }
}

bool WaterPipeLevelBehaviour::AllCorrect() const {
    // An unset pipe reference counts as right, so a level without live pipes reports true.
    for (auto& ref : _allPipes)
        if (auto* pipe = ref.Get(); pipe && !pipe->IsAngleCorrect) return false;
    return true;
}

} // namespace GameMechBehaviours::MiniGames::WaterPipe
