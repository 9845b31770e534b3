#pragma once
// The finished key shown at completion: one dot per pin, placed where the
// pins froze.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

class KeyDots_CompleteKey : public engine::Component {
public:
    // An index outside the dots is logged and changes nothing.
    void SetDot(int index, const engine::Vector3& position);

    std::vector<engine::Ref<engine::Transform>> _dots;
    engine::Ref<engine::GameObject> completeMesh;
};
