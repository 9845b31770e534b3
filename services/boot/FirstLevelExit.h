#pragma once
// For start-up timing: once the game has started (MainSceneLoaded), lets that
// first minigame frame end, reports it, and quits.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace heist::services {

class FirstLevelExit : public engine::Component {
public:
    // Raised at the end of the first minigame frame, just before the quit.
    static inline engine::Event<> FirstLevelFrameEnded;

    void Awake() override;

private:
    void OnMainSceneLoaded();
};

} // namespace heist::services
