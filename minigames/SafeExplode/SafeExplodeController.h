#pragma once
// Runs one SafeExplode level: builds it from the level list, hands the
// digging tool the drag input, camera and slab, starts digging and the
// camera follow after the start clip, and plays the finish once a collected
// ball reaches the cup (the countdown decides when).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/SafeExplode/CameraController.h"
#include "minigames/SafeExplode/ClipperController.h"
#include "minigames/SafeExplode/FinishCountdown.h"
#include "minigames/SafeExplode/SafeExplodeLevel.h"

#include <vector>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class SafeExplodeController : public engine::Component {
public:
    static constexpr int WinScore = 100;
    static constexpr float StartSeconds = 0.5f;
    static constexpr float WalkDelaySeconds = 0.4f;
    static constexpr float WalkSeconds = 0.4f;
    static constexpr float DanceSeconds = 2.0f;

    static SafeExplodeController* Instance() { return _instance.Get(); }
    static SafeExplodeLevel* CurrentLevel();
    static class CameraController* CameraController();

    engine::Ref<class CameraController> _cameraController;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    engine::Ref<ClipperController> _clipperController;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    std::vector<engine::Template> _levels;
    engine::Event<> OnFinish;
    engine::Event<> OnScore;
    engine::Ref<SafeExplodeLevel> _currentLevel;
    bool _finishAnimStarted = false;
    bool _finished = false;
    FinishCountdown _controlFinish;

    void Init(int levelIndex);
    void OnObjectCollected();
    void OnObjectReachFinish();
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine IntroRoutine();
    engine::Routine FinishRoutine();
    void StartFinish();

    static inline engine::Ref<SafeExplodeController> _instance;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
