#pragma once
// Runs one LaserCutter level: builds it from the level list, wires its
// wall, laser skin and tool to the drag input, plays the intro, counts the
// activators down and plays the win (plunger in, score, diamond out).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/LaserCutter/LaserCutterLevel.h"

#include <vector>

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class LaserCutterController : public engine::Component {
public:
    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* EnterTrigger = "Enter";
    static constexpr const char* ExitTrigger = "Exit";
    static constexpr int WinScore = 150;
    static constexpr float IntroSeconds = 2.0f;
    static constexpr float ScoreToExitSeconds = 1.0f;
    static constexpr float ExitToFinishSeconds = 1.7f;

    // The controller of the running game; null when none runs.
    static LaserCutterController* Instance() { return _instance.Get(); }
    static LaserCutterLevel* CurrentLevel() { return _currentLevel.Get(); }
    // The current level's aim point.
    static engine::Transform* LastTouchPoint();

    engine::Ref<engine::Camera> _miniGameCamera;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Ref<engine::Animator> _cameraAnimator;
    std::vector<engine::Template> _levels;
    bool _finished = false;

    engine::Event<> OnFinished;
    engine::Event<int> OnScored;

    void Init(int levelIndex);
    // Offered every block the wall creates.
    void AddToVacuumObjects(int x, int y, engine::Transform* objectToAdd);
    // An activator fired.
    void CheckFinishCondition();
    // The plunger's exit: the marked blocks and objects leave with it.
    void VacuumObjects_SetParent();
    void GameScored(int score);
    void OnGameStart();

    // The laser device chosen for this skin item: device 0 for one the level lacks.
    static int DeviceIndexFor(int selectedItem, int deviceCount);

    void OnDestroy() override;

private:
    engine::Routine IntroRoutine();
    engine::Routine WinRoutine();
    void OnFirstTouch(const engine::PointerEventData& data);
    void OnLaserOn(const engine::PointerEventData& data);
    void OnLaserOff(const engine::PointerEventData& data);
    void ChooseLaser(int selectedItem);

    static inline engine::Ref<LaserCutterController> _instance;
    static inline engine::Ref<LaserCutterLevel> _currentLevel;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
