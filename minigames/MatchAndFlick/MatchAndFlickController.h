#pragma once
// Keeps the shot count. Eight matches; each hit or miss uses one. The hit
// that makes _successShootTarget wins (checked before the matches left, so
// the last match can still win): the crosshair, the control and the path
// go (and the spent match), OnScore, the finish animator's "End" 0.2 s later and OnFinish 1 s
// after that. Out of matches first: control stops and OnFail. A shot
// reported once the game has ended is logged and ignored.
//
// The delays are tweens hosted on this object: they end with it.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/MatchAndFlick/PlayerController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class MatchAndFlickController : public engine::Component {
public:
    static constexpr int Shoots = 8;
    static constexpr int SuccessShootTarget = 4;
    static constexpr float ControlDelaySeconds = 0.1f;
    static constexpr float EndDelaySeconds = 0.2f;
    static constexpr float FinishDelaySeconds = 1.0f;
    static constexpr const char* EndTrigger = "End";

    static MatchAndFlickController* Instance() { return _instance.Get(); }

    // The index is not used: there is one layout.
    void Init(int levelIndex);
    void OnTargetShoot();
    void OnMissShoot();
    // Readies the next match (nothing calls it in play).
    void NewShootPreparation();

    engine::Camera* GameCamera() const { return _gameCamera.Get(); }
    engine::ui::Canvas* GameCanvas() const { return _gameCanvas.Get(); }
    PlayerController* Player() const { return _playerController.Get(); }
    int RemainShoots() const { return _remainShoots; }
    int SuccessShoot() const { return _successShoot; }
    bool IsOver() const { return _over; }

    engine::Event<> OnFinish;
    engine::Event<> OnScore;
    engine::Event<> OnFail;

    // ---- Scene data ----
    engine::Ref<engine::Camera> _gameCamera;
    engine::Ref<engine::ui::Canvas> _gameCanvas;
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<engine::Animator> _finishAnimator;
    int _remainShoots = Shoots;
    int _successShoot = 0;
    int _successShootTarget = SuccessShootTarget;

private:
    bool Ended(const char* what) const;
    void Finish();
    void Fail();

    static inline engine::Ref<MatchAndFlickController> _instance;
    bool _over = false;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
