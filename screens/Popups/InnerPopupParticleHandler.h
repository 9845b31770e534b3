#pragma once
// On a particle object inside a popup template: each time it is enabled it
// moves itself under the parent of _root, keeping its world position, so the
// particles outlive the popup content they were authored in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace UI::Popups {

class InnerPopupParticleHandler : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Transform> _root;

protected:
    void OnEnable() override;
};

} // namespace UI::Popups
