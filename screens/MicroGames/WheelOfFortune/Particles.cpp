/*
 * Restarts the hiding timer whenever the object is enabled; the old timer is cancelled first, so a
 * showing that begins 2 s after the last gets its full 3.5 s, not the 1.5 s left.
 */
#include "screens/MicroGames/WheelOfFortune/Particles.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

void Particles::OnEnable() {
    _delayTween.Cancel(false);
    _delayTween = Utilities::LTweenExtension::GetWrapped(
        engine::Tween::DelayedCall(GetGameObject(), ShowSeconds,
                                   [this] { GetGameObject()->SetActive(false); })
            .SetIgnoreTimeScale(),
        GetGameObject());
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
