#pragma once
// Reaching the wheel of fortune as a player does: the wheel on screen, the
// wait until it takes taps, and a tap where its camera shows an object.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"
#include "tests/support/EngineHarness.h"

namespace heist::testing::wheel {

namespace wf = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;

// The wheel while it is shown; null otherwise.
inline wf::WheelOfFortuneManager* Up() {
    auto* runner = Managers::MicroGameSystemManager::Instance();
    auto* game =
        runner ? dynamic_cast<wf::WheelOfFortuneManager*>(runner->CurrentMicroGameManager()) : nullptr;
    return game && game->IsShown() ? game : nullptr;
}

// The wheel on screen is still and takes taps.
inline bool WaitReady(EngineHarness& h) {
    return h.StepUntil([] { return Up() && !Up()->AnimInProgress(); }, 10.0);
}

// Down and up on the object, one frame each. The wheel must be up.
inline void TapOn(EngineHarness& h, engine::GameObject* go) {
    engine::Vector3 at = Up()->MicroGameCamera()->WorldToScreenPoint(go->GetTransform()->Position());
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(at.x, at.y));
    h.Frame();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(at.x, at.y));
    h.Frame();
}

} // namespace heist::testing::wheel
