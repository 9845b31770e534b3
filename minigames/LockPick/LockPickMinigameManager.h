#pragma once
// LockPick on the minigame base. Activation makes it the running Instance
// and plays the lock's intro: the trigger "Intro_<level index>" (the index
// as given, not reduced by any count; the intro's animation event starts the
// lock picking). Once the pick has left, FinishGame scores, plays "Finish"
// and finishes the play as won a few seconds later. There is no failure.
// Deactivation stops every haptic.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/LockPick/LockPickVariant.h"

#include <string>

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class LockPickMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    LockPickMinigameManager() : LockPickMinigameManager(LockPickVariant::PinTumbler()) {}

    // The running lock of either kind; null when none plays.
    static LockPickMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int levelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    void SetIntroAnimation(int levelIndex);
    // Entry points of the lock sequence and of the template's animation events.
    void FinishGame();
    void WalkThief();
    void Score();

    int LevelIndex() const { return _levelIndex; }
    const LockPickVariant& Variant() const { return _variant; }
    static std::string IntroTrigger(int levelIndex) { return "Intro_" + std::to_string(levelIndex); }

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _thiefAnimator;

protected:
    explicit LockPickMinigameManager(const LockPickVariant& variant) : _variant(variant) {}

private:
    static inline engine::Ref<LockPickMinigameManager> _instance;

    const LockPickVariant& _variant;
    int _levelIndex = 0;
    // Stored flags nothing sets.
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
