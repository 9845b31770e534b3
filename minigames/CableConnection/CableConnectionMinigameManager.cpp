/*
 * Creates one level from the list and leads it through its parts by answering its events.
 * Activation first builds and wires the level, then starts its camera; from there each finished
 * clip calls the next step: first part, camera move, cable joining, closing camera move and clip,
 * end. The handlers that need the level look it up through _currentLevel each time and do nothing
 * when it is gone.
 */
#include "minigames/CableConnection/CableConnectionMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Utilities/LTweenExtension.h"

namespace CableConnection {

void CableConnectionMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    if (_levelDatas.empty()) {
        engine::Log::Error("CableConnectionMinigameManager: no levels; nothing to play");
        return;
    }
    // Handlers come off while the old level can still be reached; after the reset below,
    // DetachLevel would find nothing to detach.
    DetachLevel();
    if (auto* old = _currentLevel.Get()) engine::Object::Destroy(old->GetGameObject());
    // Cleared before the new level is made, so a failed Instantiate leaves no level and ends in
    // the error below.
    _currentLevel = nullptr;
    _score = 0;
    int count = int(_levelDatas.size());
    // Wraps any index into the list, negative ones too: with 3 levels, 7 gives 1, and -1 gives (-1
    // + 3) % 3 = 2.
    int index = ((minigameLevelIndex % count) + count) % count;
    engine::Ref<engine::GameObject> levelObject =
        engine::Instantiate(_levelDatas[size_t(index)], GetGameObject());
    if (levelObject) {
        levelObject->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        _currentLevel = levelObject->GetComponent<CableConnectionLevelData>();
    }
    auto* level = _currentLevel.Get();
    if (!level) {
        engine::Log::Error("CableConnectionMinigameManager: level {0} has no level data", index);
        return;
    }
    // Hooks up the camera relay, which must be listening before OnJustAfterMiniGameActivated
    // starts the camera.
    level->Initialize();

    // The level's render settings, camera and canvas are copied into this manager before it is
    // passed to OpenLightAndShadowSettingsOverridedPrefab at the end.
    _customSun = level->DirectionalLight;
    _ambientColor = level->AmbientColor;
    _useCustomShadowDistance = level->UseCustomShadowDistance;
    _customShadowDistance = level->CustomShadowDistance;
    _useFog = level->UseFog;
    _fogColor = level->FogColor;
    _fogMode = level->FogMode;
    _fogStart = level->FogStart;
    _fogEnd = level->FogEnd;
    _fogStrength = level->FogStrength;
    _camera = level->Camera;
    _canvas = level->Canvas;

    level->StartAnimFinished.Attach(this, &CableConnectionMinigameManager::OnStartAnimFinished);
    level->FirstPartFinished.Attach(this, &CableConnectionMinigameManager::OnFirstPartFinished);
    level->ContinueAnimFinished.Attach(this, &CableConnectionMinigameManager::OnContinueAnimFinished);
    level->FinishAnimFinished.Attach(this, &CableConnectionMinigameManager::OnFinishAnimFinished);
    Managers::MiniGameSystemManager::OpenLightAndShadowSettingsOverridedPrefab(*this);
}

void CableConnectionMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* level = _currentLevel.Get()) level->StartCameraAnimation();
}

void CableConnectionMinigameManager::DetachLevel() {
    auto* level = _currentLevel.Get();
    if (!level) return;
    level->StartAnimFinished.Detach(this, &CableConnectionMinigameManager::OnStartAnimFinished);
    level->FirstPartFinished.Detach(this, &CableConnectionMinigameManager::OnFirstPartFinished);
    level->ContinueAnimFinished.Detach(this, &CableConnectionMinigameManager::OnContinueAnimFinished);
    level->FinishAnimFinished.Detach(this, &CableConnectionMinigameManager::OnFinishAnimFinished);
}

void CableConnectionMinigameManager::OnJustBeforeMiniGameDeActivated() {
    DetachLevel();
}

void CableConnectionMinigameManager::OnStartAnimFinished() {
    if (auto* level = _currentLevel.Get()) level->StartFirstPart();
}

void CableConnectionMinigameManager::OnFirstPartFinished() {
    if (auto* level = _currentLevel.Get()) level->ContinueCameraAnimation();
}

void CableConnectionMinigameManager::OnContinueAnimFinished() {
    if (auto* canvas = _canvas.Get()) canvas->GetGameObject()->SetActive(false);
    auto* level = _currentLevel.Get();
    if (!level) return;
    level->StartSecondPart();
    for (auto& end : level->RopeControllers)
        if (auto* rope = end.Get()) {
            // Each cable end receives the level's camera before its snaps are counted; empty
            // entries are skipped.
            rope->Initialize(_camera.Get());
            rope->Snapped.Attach(this, &CableConnectionMinigameManager::OnCableSnapped);
        }
}

void CableConnectionMinigameManager::OnCableSnapped() {
    // Counts joined cables, not money; the payout is the level's GainedScore.
    ++_score;
    if (_score < JoinsToWin) return;
    auto* level = _currentLevel.Get();
    if (!level) return;
    // Once enough cables are joined, no end is listened to any more, so a further snap cannot
    // schedule a second win.
    for (auto& end : level->RopeControllers)
        if (auto* rope = end.Get())
            rope->Snapped.Detach(this, &CableConnectionMinigameManager::OnCableSnapped);
    engine::Ref<CableConnectionMinigameManager> self(this);
    // The level is looked up when the delay fires, not when it is set, so nothing is paid if the
    // manager or the level has gone by then.
    auto delay = engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), WinDelaySeconds, [self] {
        auto* me = self.Get();
        auto* won = me ? me->_currentLevel.Get() : nullptr;
        if (!won) return;
        won->FinishCameraAnimation();
        // Money is paid as the closing camera move starts; the minigame itself finishes later, on
        // FinishAnimFinished.
        me->GainScore(won->GainedScore, FeedbackType::SmallFeedback);
    });
    _winDelay = Utilities::LTweenExtension::GetWrapped(delay, GetGameObject());
}

void CableConnectionMinigameManager::OnFinishAnimFinished() {
    FinishMiniGame(true);
}

} // namespace CableConnection
