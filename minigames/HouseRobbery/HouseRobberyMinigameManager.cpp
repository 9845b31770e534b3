/*
 * Runs the round in stages, each started by the event of the one before. Activation instantiates
 * the room and starts the camera, OnCameraSet connects and initializes the valuables, OnCollected
 * adds up weight and reward, and OnAnimFinished decides the win. The money burst and the final
 * finish share _delayedCall, so scheduling one replaces the other.
 */
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/HouseRobbery/HouseRobberyCamera.h"
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"
#include "minigames/HouseRobbery/HouseRobberyWeightBar.h"

#include <algorithm>

namespace HouseRobbery {

void HouseRobberyMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    if (_levels.empty()) {
        engine::Log::Error("HouseRobbery: no level templates to play");
    } else {
        int count = int(_levels.size());
        // Wraps any index into the list, negative ones too: with 3 levels, 7 gives 1 and -1 gives
        // (-1 + 3) % 3 = 2.
        int index = ((minigameLevelIndex % count) + count) % count;
        engine::Ref<engine::GameObject> level = engine::Instantiate(_levels[size_t(index)], GetGameObject());
        _currentLevel = level ? level->GetComponent<HouseRobberyLevelData>() : nullptr;
        if (!_currentLevel)
            engine::Log::Error("HouseRobbery: level template {0} has no level data",
                               _levels[size_t(index)].Name());
    }
    auto* camera = _camera.Get();
    _houseRobberyCamera = camera ? camera->GetGameObject()->GetComponent<HouseRobberyCamera>() : nullptr;
    // Attached here because OnJustAfterMiniGameActivated starts the walk whose end raises
    // CameraSet.
    if (auto* houseCamera = _houseRobberyCamera.Get())
        houseCamera->CameraSet.Attach(this, &HouseRobberyMinigameManager::OnCameraSet);
}

void HouseRobberyMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* houseCamera = _houseRobberyCamera.Get()) houseCamera->Initialize();
    if (auto* door = _doorAnimator.Get()) door->SetTrigger("Enter");
    // The bar opens at the share of one weight unit, 0.1 for a limit of 10; a limit of zero or
    // less shows it full.
    if (auto* bar = _weightBar.Get()) bar->Initialize(_maxWeight > 0 ? 1.0f / _maxWeight : 1.0f);
}

void HouseRobberyMinigameManager::OnCameraSet() {
    if (auto* houseCamera = _houseRobberyCamera.Get())
        houseCamera->CameraSet.Detach(this, &HouseRobberyMinigameManager::OnCameraSet);
    _cameraSet = true;
    auto* level = _currentLevel.Get();
    if (!level) return;
    engine::Transform* cameraTransform = _camera ? _camera->GetTransform() : nullptr;
    for (auto& ref : level->Collectibles) {
        auto* collectible = ref.Get();
        if (!collectible) continue;
        // Both handlers go on before Initialize, which starts the animation and opens the valuable
        // to taps.
        collectible->Collected.Attach(this, &HouseRobberyMinigameManager::OnCollected);
        collectible->AnimFinished.Attach(this, &HouseRobberyMinigameManager::OnAnimFinished);
        collectible->Initialize(cameraTransform, this);
    }
}

void HouseRobberyMinigameManager::OnCollected(HouseRobberyCollectible* collectible, int reward, int weight) {
    // Detached at the first theft, so a valuable's weight and reward are added once.
    if (collectible) collectible->Collected.Detach(this, &HouseRobberyMinigameManager::OnCollected);
    _currentReward += reward;
    _currentWeight += weight;
    Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
    // The share is capped for the bar only: 12 of 10 shows as 1.0 while _currentWeight stays 12.
    if (auto* bar = _weightBar.Get())
        bar->SetWeight(_maxWeight > 0 ? std::clamp(float(_currentWeight) / _maxWeight, 0.0f, 1.0f) : 1.0f);
    // Restarting the delay makes quick thefts share one burst after the last of them.
    _delayedCall.Cancel(false);
    engine::Ref<engine::ParticleSystem> particles = _particleSystem;
    _delayedCall = Utilities::TweenWrapper(
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), ParticleDelaySeconds,
                                   [particles] {
                                       if (auto* p = particles.Get()) p->Emit(ParticleCount);
                                   }),
        GetGameObject());
}

void HouseRobberyMinigameManager::OnAnimFinished(HouseRobberyCollectible* collectible) {
    if (collectible) collectible->AnimFinished.Detach(this, &HouseRobberyMinigameManager::OnAnimFinished);
    // The limit is tested when a clip ends, not at the tap. With a limit of 10, a weight of 9
    // plays on and 10 or more wins; _finished keeps other clips still running from winning again.
    if (!(float(_currentWeight) >= _maxWeight && !_finished)) return;
    // Raised before the finish is scheduled: the valuables now ignore taps, so no new theft can
    // reach OnCollected and cancel the finish call.
    GameFinished.Raise();
    _finished = true;
    GainScore(WinScore, FeedbackType::SmallFeedback);
    _delayedCall.Cancel(false);
    // The callback checks this reference, as the manager may be destroyed during the delay.
    engine::Ref<HouseRobberyMinigameManager> self(this);
    _delayedCall =
        Utilities::TweenWrapper(engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()),
                                                           FinishDelaySeconds, BindToCurrentPlay([self] {
                                                               if (auto* me = self.Get())
                                                                   me->FinishMiniGame(true);
                                                           })),
                                GetGameObject());
}

} // namespace HouseRobbery
