/*
 * Gives the abstract base the smallest set of answers it needs to be created: the yes-or-no
 * questions say false, there is no canvas and the hooks do nothing.
 */
#pragma once
// The empty starting point for a new minigame: a camera and nothing else.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/MiniGames/MiniGameManager.h"

namespace GameMechBehaviours::MiniGames::Template {

class TemplateMiniGameManager : public MiniGameManager {
public:
    // Null until a camera is assigned in the scene; CollectKey then logs a warning and drops the
    // key.
    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return nullptr; }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    // A real minigame builds its level from the index here.
    void OnJustBeforeMiniGameActivated(int) override {}
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    // Scene data.
    engine::Ref<engine::Camera> _camera;
};

} // namespace GameMechBehaviours::MiniGames::Template
