#pragma once
// Starts the selected tube at a press and stops it at the release; the
// selected tube is looked up at each event, so after a colour switch with
// the finger down the new tube starts only at the next press.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::SandPaint::Scripts {

class ObjectInitializer;
class VacuumInputManager;

class ColorTubeBehaviour : public engine::Component {
public:
    engine::Ref<VacuumInputManager> _inputManager;
    engine::Ref<ObjectInitializer> _objectInitializer;

protected:
    void Start() override;

private:
    void OnPress();
    void OnRelease();
};

} // namespace MiniGame::SandPaint::Scripts
