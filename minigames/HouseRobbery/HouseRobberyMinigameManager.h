#pragma once
// HouseRobbery on the minigame base. Activation builds the room
// (levels[index mod count]) and plays the door and the camera's walk in;
// once the camera is in, the valuables come alive. Each tap adds its weight
// to the bag and bursts money 0.3 s after the last tap; the first theft clip
// to end with the bag at its limit scores 120 and finishes 1 s later. There
// is no way to fail.
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/Utilities/TweenWrapper.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"

#include <vector>

namespace HouseRobbery {

class HouseRobberyCamera;
class HouseRobberyCollectible;
class HouseRobberyWeightBar;

class HouseRobberyMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 120;
    static constexpr float ParticleDelaySeconds = 0.3f;
    static constexpr int ParticleCount = 20;
    static constexpr float FinishDelaySeconds = 1.0f;

    engine::Event<> GameFinished;

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    HouseRobberyLevelData* CurrentLevel() const { return _currentLevel.Get(); }
    int CurrentWeight() const { return _currentWeight; }
    int CurrentReward() const { return _currentReward; }
    bool IsGameFinished() const { return _finished; }
    bool IsCameraSet() const { return _cameraSet; }

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    std::vector<engine::Template> _levels;
    engine::Ref<HouseRobberyWeightBar> _weightBar;
    float _maxWeight = 10.0f;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Animator> _doorAnimator;

private:
    void OnCameraSet();
    void OnCollected(HouseRobberyCollectible* collectible, int reward, int weight);
    void OnAnimFinished(HouseRobberyCollectible* collectible);

    engine::Ref<HouseRobberyCamera> _houseRobberyCamera;
    engine::Ref<HouseRobberyLevelData> _currentLevel;
    int _currentReward = 0;
    int _currentWeight = 0;
    Utilities::TweenWrapper _delayedCall;
    bool _finished = false;
    bool _cameraSet = false;
};

} // namespace HouseRobbery
