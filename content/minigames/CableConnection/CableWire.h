#pragma once
// The wire of a cable end: a line from its anchor on the board's side to
// the end, wherever the end is (under the finger, gliding to a joint).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace heist::content::cableconnection {

class CableWire : public engine::Component {
public:
    void LateUpdate() override;

    engine::Ref<engine::Transform> _anchor;
    engine::Ref<engine::Transform> _end;
    engine::Ref<engine::LineRenderer> _line;
};

} // namespace heist::content::cableconnection
