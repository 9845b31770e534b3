/*
 * Passes the input manager's press and release on to the tube that ObjectInitializer currently
 * holds; with no input manager nothing is attached.
 */
#include "minigames/SandPaint/ColorTubeBehaviour.h"

#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/VacuumInputManager.h"

namespace MiniGame::SandPaint::Scripts {

void ColorTubeBehaviour::Start() {
    auto* input = _inputManager.Get();
    if (!input) return;
    input->OnSelected.Attach(this, &ColorTubeBehaviour::OnPress);
    input->OnReleased.Attach(this, &ColorTubeBehaviour::OnRelease);
}

void ColorTubeBehaviour::OnPress() {
    auto* init = _objectInitializer.Get();
    if (auto* tube = init ? init->CurrentColorTubeObject() : nullptr) tube->OnTubeStartWorking();
}

void ColorTubeBehaviour::OnRelease() {
    auto* init = _objectInitializer.Get();
    // After a colour switch during a press this reaches the new tube; Activator has already set
    // the old one's emission to 0.
    if (auto* tube = init ? init->CurrentColorTubeObject() : nullptr) tube->OnTubeStopWorking();
}

} // namespace MiniGame::SandPaint::Scripts
