#pragma once
// PhonePassword on the minigame base. The intro clip hands the phone over
// (IntroAnimationEnd, DisableThief); the right pattern swaps the hint papers
// (the pattern one shrinks away in 0.35 s, then the PIN one grows in with a
// back-out ease) and lets the phone's animator show its PIN pad; the right
// PIN shows the home page and, 0.75 s later, the thief comes back and
// celebrates: his finish clip calls FinishGame, which scores 90 and
// finishes the play 0.2 s later. There is no way to lose.
//
// Clip events reach the components on the animator's object by name; the
// thief's own clip reaches this manager through ThiefAnimationRelay.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

class LockLineManager;
class LockPasswordManager;

class PhonePasswordMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 90;
    static constexpr float PaperSeconds = 0.35f;
    static constexpr float NumberPaperScale = 0.16f;
    static constexpr float ThiefReturnSeconds = 0.75f;
    static constexpr float FinishDelaySeconds = 0.2f;
    static constexpr const char* Homepage = "Homepage";
    static constexpr const char* Finish = "Finish";

    static inline PhonePasswordMinigameManager* Instance = nullptr;

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}
    void OnDestroy() override;

    // ---- Bound by name from the clips ----
    void IntroAnimationEnd();
    void DisableThief();
    void Score();
    void FinishGame();

    // ---- Template data ----
    // The editor's switches behind HideRestartButton(), HasOwnKeyCollectionImplementation() and
    // HasOwnRestartSystem().
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Animator> _phoneAnimator;
    engine::Ref<engine::Animator> _mainAnimator;
    engine::Ref<engine::Animator> _thiedAnimator;
    engine::Ref<LockLineManager> _lockLineManager;
    engine::Ref<LockPasswordManager> _lockPasswordManager;
    engine::Ref<engine::GameObject> _phone;
    engine::Ref<engine::GameObject> _animatedPhone;
    engine::Ref<engine::GameObject> _thief;
    engine::Ref<engine::GameObject> _cheatLinePaper;
    engine::Ref<engine::GameObject> _cheatNumberPaper;

private:
    void OnLineUnlocked();
    void OnPhoneUnlocked();
};

// On the thief's object: hands his clip's FinishGame to the running minigame.
class ThiefAnimationRelay : public engine::Component {
public:
    void FinishGame();
};

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
