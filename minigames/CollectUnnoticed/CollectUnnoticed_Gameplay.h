#pragma once
// Picks the level (index modulo the list) and relays its outcome to the running minigame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class CollectUnnoticed_Level;

class CollectUnnoticed_Gameplay : public engine::Component {
public:
    static constexpr const char* NoLevelsError =
        "CollectUnnoticed_Gameplay: the level list is empty; nothing to play";

    // Whether a level was set up.
    bool InitGameplay(int levelIndex);
    void Win();
    void Fail();
    CollectUnnoticed_Level* CurrentLevel() const;

    // ---- Template data ----
    std::vector<engine::Ref<CollectUnnoticed_Level>> _levels;

private:
    engine::Ref<CollectUnnoticed_Level> _currentLevel;
};
