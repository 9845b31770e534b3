#pragma once
// Picks the level (index modulo the list) and relays its outcome to the running minigame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class StealData_Level;

class StealData_Gameplay : public engine::Component {
public:
    static constexpr const char* NoLevelsError =
        "StealData_Gameplay: the level list is empty; nothing to play";

    // Whether a level was set up.
    bool InitGameplay(int index);
    void Win();
    void Fail();
    StealData_Level* CurrentLevel() const;

    // ---- Template data ----
    std::vector<engine::Ref<StealData_Level>> _levels;

private:
    engine::Ref<StealData_Level> _currentLevel;
};
