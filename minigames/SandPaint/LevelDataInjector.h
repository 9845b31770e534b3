#pragma once
// Builds a level from its data in two steps: the level is picked (an index
// past the list wraps round, with a log), then its stickers, reference
// picture, tubes, outline and colour buttons are put on the scene's objects
// and the first area is installed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/SandPaint/PaintableLevelData.h"

#include <memory>
#include <vector>

namespace MiniGame::SandPaint::Scripts {

class ObjectInitializer;

class LevelDataInjector : public engine::Component {
public:
    engine::Ref<ObjectInitializer> _objectInitializer;
    std::shared_ptr<const PaintableLevelData> _currentLevelData;
    int LevelIndex = 0;
    std::vector<std::shared_ptr<const PaintableLevelData>> LevelData;
    engine::Ref<engine::GameObject> TubeContainer;
    engine::Ref<engine::GameObject> ButtonContainer;

    void SetCurrentLevelData(int levelIndex);
    void OnInjection();

private:
    void InjectStickers(const PaintableLevelData& level);
    void InjectTubes(const PaintableLevelData& level);
    void InjectButtons(const PaintableLevelData& level);
};

} // namespace MiniGame::SandPaint::Scripts
