#pragma once
// The bin's trigger. A lump (layer 17) that falls in moves to layer 18, so
// it counts once, and the pattern vibrator plays; the count reaching the
// manager's lump total exactly raises CleaningFinished.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"
#include "game/Haptics/AHAPVibrator.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class LitterSandBox : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int LumpLayer = 17;
    static constexpr int CountedLayer = 18;

    void OnTriggerEnter(engine::Collider* other) override;

    int CollectedItem() const { return _collectedItem; }
    void SetCollectedItem(int count);

    engine::Event<> CleaningFinished;

    // ---- Scene data ----
    engine::Ref<AHAPVibrator> Vibrator;

private:
    int _collectedItem = 0;
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
