#pragma once
// DotSync on the minigame base. Activation copies the level of the minigame
// level index (modulo the list), lays its board flat and hides it; the
// camera's "Enter" clip plays, and at its event "CameraStartFinished" the
// board is built: slots dressed, dots placed, lines drawn with gaps at
// targets and where lines cross, the board tilted back and shown. Each swipe
// moves every dot one step, the farthest along the swipe first. When the
// last target has been fulfilled the level scores 60, the dots hide and the
// bag and camera play "Finish"; the bag's event "Finish" ends the play.
// There is no way to fail.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/DotSync/Direction.h"
#include "minigames/DotSync/Line.h"

#include <string>
#include <vector>

namespace DotSync {

class Dot;
class DotSlot;
class DotSyncAssets;
class DotSyncInput;
class DotSyncLevelData;

class DotSyncMinigame : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 60;
    // Every gap, at a target or on each side of a crossing.
    static constexpr float Gap = 0.05f;
    static constexpr const char* NoLevelsError = "DotSyncMinigame: the level list is empty; nothing to play";

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    // Splits the first crossing found; whether it split one.
    bool CheckLinesIntersecting();
    // 2D on x and y: the two lines cross away from their end points.
    static bool IsIntersecting(const engine::Vector3& l1_start, const engine::Vector3& l1_end,
                               const engine::Vector3& l2_start, const engine::Vector3& l2_end,
                               engine::Vector3& point);
    static bool IsBetween(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);

    // ---- What tests and tools look at ----
    DotSyncLevelData* CurrentLevel() const;
    const std::vector<engine::Ref<Dot>>& Dots() const { return _dots; }
    const std::vector<engine::Ref<DotSlot>>& DotSlots() const { return _dotSlots; }
    const std::vector<Line>& Lines() const { return _lines; }
    int TargetCount() const { return _allCount; }
    int FulfilledCount() const { return _count; }
    float RotateX() const { return _rotateX; }
    bool IsBoardBuilt() const { return _boardBuilt; }

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<DotSyncInput> _input;
    std::vector<engine::Template> _levels;
    engine::Ref<DotSyncAssets> _dotSyncAssets;
    engine::Template _dotPrefab;
    engine::Template _linePrefab;
    engine::Ref<engine::Animator> _cameraAnimator;
    engine::Ref<engine::Animator> _bagAnimator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _cameraAnimDetector;
    engine::Ref<Utilities::AnimEventTriggerDetector> _bagAnimDetector;

protected:
    // The board, at "CameraStartFinished".
    void BuildBoard();

private:
    void OnCameraAnimDetector_AnimEventOccured(const std::string& name);
    void OnBagAnimDetector_AnimEventOccured(const std::string& name);
    void OnSwiped(Direction direction);
    void OnBallPassed(DotSlot* slot);

    // A copy of the line template drawn from start to end; null without a template.
    engine::LineRenderer* DrawLine(const engine::Vector3& start, const engine::Vector3& end);
    void SortDots(Direction direction);

    engine::Ref<DotSyncLevelData> _currentLevel;
    std::vector<engine::Ref<Dot>> _dots;
    std::vector<engine::Ref<DotSlot>> _dotSlots;
    std::vector<Line> _lines;
    int _count = 0;
    int _allCount = 0;
    float _rotateX = 0.0f;
    bool _boardBuilt = false;
};

} // namespace DotSync
