/*
 * Connects one DrawEscape level to the minigame base. The level is instantiated and its end events
 * attached before activation, then initialised just after it, once input and camera can be handed
 * over. From there the level reports either a capture or a finish, and each handler turns that
 * into a popup or a call to FinishMiniGame. The hint band runs beside this and goes away with the
 * first press.
 */
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;

DrawEscapeLevelManager* DrawEscapeMinigameManager::CurrentLevel() const {
    return _currentLevel.Get();
}

void DrawEscapeMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    if (_levelPrefabs.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levelPrefabs.size());
    // The doubled modulo keeps negative indices in range: with 3 levels, 7 gives 1, and -1 gives
    // -1, then 2, then 2.
    int index = ((minigameLevelIndex % count) + count) % count;
    Ref<engine::GameObject> level = engine::Instantiate(_levelPrefabs[size_t(index)], GetGameObject());
    auto* manager = level ? level->GetComponent<DrawEscapeLevelManager>() : nullptr;
    // On failure _currentLevel is not set, and the later steps test it before use.
    if (!manager) {
        engine::Log::Error("DrawEscapeMinigameManager: level template {0} has no level manager",
                           _levelPrefabs[size_t(index)].Name());
        return;
    }
    _currentLevel = manager;
    manager->OnCaught.Attach(this, &DrawEscapeMinigameManager::OnCaught);
    manager->OnMinigameFinish.Attach(this, &DrawEscapeMinigameManager::OnFinish);
}

bool DrawEscapeMinigameManager::IsHintBandShown() const {
    auto* band = _hintBand.Get();
    return band && band->ActiveSelf();
}

void DrawEscapeMinigameManager::ShowHintBand(bool shown) {
    if (auto* band = _hintBand.Get()) band->SetActive(shown);
}

// Detaches itself, as only the first press matters. The flag is static, so it outlives this object
// when a restart builds a new one.
void DrawEscapeMinigameManager::OnFirstStroke(const engine::PointerEventData&) {
    if (auto* input = _inputManager.Get())
        input->OnSelect.Detach(this, &DrawEscapeMinigameManager::OnFirstStroke);
    _hintDismissed = true;
    ShowHintBand(false);
}

void DrawEscapeMinigameManager::OnJustAfterMiniGameActivated() {
    // A new level tells the player again; a replay of this one does not.
    if (!ActivatedByRestart()) _hintDismissed = false;
    ShowHintBand(!_hintDismissed);
    if (auto* input = _inputManager.Get(); input && !_hintDismissed)
        input->OnSelect.Attach(this, &DrawEscapeMinigameManager::OnFirstStroke);
    auto* level = _currentLevel.Get();
    if (!level) return;
    level->Initialize(_inputManager.Get(), _camera.Get());
    level->LateInitialize();
}

void DrawEscapeMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // Torn down mid-drawing (a restart, a reload): the slow drawing time must not outlive it.
    engine::Time::SetTimeScale(1.0f);
}

void DrawEscapeMinigameManager::OnCaught() {
    // Detached so that one capture is answered once.
    if (auto* level = _currentLevel.Get()) level->OnCaught.Detach(this, &DrawEscapeMinigameManager::OnCaught);
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        return;
    }
    OpenRewardedPopup();
}

void DrawEscapeMinigameManager::OnFinish() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // The level's finish is taken once, so the delayed call below is scheduled a single time.
    if (auto* level = _currentLevel.Get())
        level->OnMinigameFinish.Detach(this, &DrawEscapeMinigameManager::OnFinish);
    Ref<DrawEscapeMinigameManager> self(this);
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), FinishDelaySeconds, [self] {
        auto* me = self.Get();
        if (!me) return;
        // Looked up again after the delay: if the thief was caught in those 0.7 s, the capture
        // handler decides how the play ends.
        auto* level = me->_currentLevel.Get();
        auto* thief = level ? level->ThiefBehaviour.Get() : nullptr;
        if (thief && thief->IsCaught) return;
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
        me->FinishMiniGame(true);
    });
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
