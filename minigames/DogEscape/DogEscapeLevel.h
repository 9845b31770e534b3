#pragma once
// The root of a track template: the finish scenery's animator and the
// point the thief walks to once he is through the finish.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class DogEscapeLevel : public engine::Component {
public:
    engine::Animator* LevelFinishAnimator() const { return _levelFinishAnimator.Get(); }
    engine::Transform* FinishCharacterTargetPos() const { return _finishCharacterTargetPos.Get(); }

    // ---- Template data ----
    engine::Ref<engine::Animator> _levelFinishAnimator;
    engine::Ref<engine::Transform> _finishCharacterTargetPos;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
