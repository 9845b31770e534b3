#pragma once
// The relay next to an animator through which DrawEscape's animation
// events reach the code: the costumes' and police's clips call the three
// invokers by name, and the drawer and the police listen to the callbacks.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class AnimatorEventTriggerController : public engine::Component {
public:
    engine::Event<> EnableInput;
    engine::Event<> DisableInput;
    engine::Event<> DisableRadar;

    // Called by animation events ("EnableInputInvoker", "DisableInputInvoker", "DisableCollider").
    void EnableInputInvoker() { EnableInput.Raise(); }
    void DisableInputInvoker() { DisableInput.Raise(); }
    void DisableCollider() { DisableRadar.Raise(); }
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
