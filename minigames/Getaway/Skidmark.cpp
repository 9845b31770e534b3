/*
 * The first Release starts a routine that waits ReleasedLifeSeconds and then destroys the whole
 * game object; later calls change nothing.
 */
#include "minigames/Getaway/Skidmark.h"

#include "engine/core/GameObject.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void Skidmark::Release() {
    if (_released) return;
    _released = true;
    StartRoutine(OnReleased());
}

engine::Routine Skidmark::OnReleased() {
    co_await engine::Wait::Seconds(ReleasedLifeSeconds);
    engine::Object::Destroy(GetGameObject());
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
