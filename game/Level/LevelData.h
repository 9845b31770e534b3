#pragma once
// One authored level record: which level id it answers to, which minigame
// plays it and which of that minigame's levels.
#include "game/Level/LevelIDs.h"
#include "game/Managers/MiniGameTypes.h"

#include <string>

namespace GameMechBehaviours::Level {

class LevelData {
public:
    LevelData() = default;
    LevelData(Managers::MiniGameTypes miniGameType, int miniGameLevelIndex)
        : _miniGameType(miniGameType), _miniGameLevelIndex(miniGameLevelIndex) {}
    LevelData(std::string levelName, Enums::LevelIDs levelID, Managers::MiniGameTypes miniGameType,
              int miniGameLevelIndex)
        : _levelName(std::move(levelName)), _levelID(levelID), _miniGameType(miniGameType),
          _miniGameLevelIndex(miniGameLevelIndex) {}
    virtual ~LevelData() = default;

    Enums::LevelIDs LevelID() const { return _levelID; }
    Managers::MiniGameTypes MiniGameType() const { return _miniGameType; }
    int MiniGameLevel() const { return _miniGameLevelIndex; }

    // Scene data.
    std::string _levelName;
    Enums::LevelIDs _levelID = Enums::LevelIDs::Aa;
    Managers::MiniGameTypes _miniGameType = Managers::MiniGameTypes::WobbleThief;
    int _miniGameLevelIndex = 0;
};

} // namespace GameMechBehaviours::Level
