#pragma once
// The level's objects, one scanned at a time. A completed detection grows
// both buttons; a decision shrinks them; the next object comes a second
// after it, or, after the last, the minigame finishes.
//
// A level index past the authored levels wraps round (logged) rather than
// reading outside the list.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigames/DiamondDetector/PreciousObjectLevel.h"

#include <vector>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DecisionButton;
class DetectorTrigger;
class DiamondDetectorBehaviour;

class DiamondDetectorLevelController : public engine::Component {
public:
    void Start() override;

    // Takes the objects of level `index` and gives the first to both buttons.
    void Set(int index);
    void DetectionEnd();
    virtual void StartNewScenario();

    int Index() const { return _index; }
    int LevelIndex() const { return _levelIndex; }
    const std::vector<engine::Ref<engine::GameObject>>& PreciousObjects() const { return _preciousObjects; }
    engine::GameObject* CurrentObject() const;

    // ---- Template data ----
    std::vector<PreciousObjectLevel> PreciousObjectLevels;
    engine::Ref<DecisionButton> _pressMachineButton;
    engine::Ref<DecisionButton> _vaultBoxButton;
    engine::Ref<DetectorTrigger> _detectorTrigger;
    engine::Ref<DiamondDetectorBehaviour> _diamondDetector;

    engine::Event<> OnDecisionMade;

protected:
    // The next object, or the finish after the last (false then).
    bool AdvanceScenario();
    void FinishGame();

    std::vector<engine::Ref<engine::GameObject>> _preciousObjects;
    int _index = 0;
    int _levelIndex = 0;
    bool _subscribed = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
