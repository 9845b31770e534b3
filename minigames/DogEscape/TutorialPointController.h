#pragma once
// The slow motion of a tutorial point and its tutorial hand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/Tutorial/EasyTutorialHandler.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class TutorialPointController : public engine::Component {
public:
    enum class TutorialType { FirstJump = 0, DoubleJump = 1 };

    void SetTimeScale_Tutorial();
    void SetTimeScale_Default();
    // Phase 0 at once.
    void TutorialHand_Show();
    // For good: the hand does not come back by itself.
    void TutorialHand_Hide();

    // ---- Template data ----
    float _tutorialTimeScale = 0.25f;
    float _defaultTimeScale = 1.0f;
    engine::Ref<GameMechBehaviours::Tutorial::EasyTutorialHandler> _easyTutorialHandler;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
