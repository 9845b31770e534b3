/*
 * Answers the minigame base's questions from public fields and leaves the activation hooks empty,
 * so starting or ending a play changes nothing in this manager. The other components hold
 * references and a flag, with no methods of their own and no calls between them.
 */
#pragma once
// The acrobat prototype's stubs: a minigame manager returning what it
// stores, two empty components, and the limb-IK component keeping its
// targets (the engine has no inverse-kinematics pass to apply them).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

namespace MiniGame::AcrobatThief_Minigame::AcrobatThief_Scripts {

class AcrobatThiefMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    // Get() yields null while the reference is empty, so a caller can receive a null camera here,
    // and likewise a null canvas below.
    engine::Camera* MiniGameCamera() const override { return _miniGameCamera.Get(); }
    // A field decides this, where the phone and radio managers return a fixed false.
    bool IsMultitouchOn() const override { return _isMultitouchOn; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _miniGameCanvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    // The level index goes unnamed because it is ignored: nothing in this class differs from one
    // level to another.
    void OnJustBeforeMiniGameActivated(int) override {}
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    engine::Ref<engine::Camera> _miniGameCamera;
    bool _isMultitouchOn = false;
    engine::Ref<engine::ui::Canvas> _miniGameCanvas;
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
};

class AcrobatThiefController : public engine::Component {};

class PlayerController : public engine::Component {
public:
    engine::Ref<engine::Transform> _characterParent;
};

class IkController : public engine::Component {
public:
    // Starts false and is independent of the targets below, which can be assigned whether it is
    // set or not.
    bool IkActivated = false;
    engine::Ref<engine::Animator> _characterAnimator;
    engine::Ref<engine::Transform> _lookAtTarget;
    engine::Ref<engine::Transform> _leftHandTarget;
    engine::Ref<engine::Transform> _rightHandTarget;
    engine::Ref<engine::Transform> _waistTarget;
};

} // namespace MiniGame::AcrobatThief_Minigame::AcrobatThief_Scripts
