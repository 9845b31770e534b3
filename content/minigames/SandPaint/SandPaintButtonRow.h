#pragma once
// Lays the level's colour buttons out in one centred row, however many the
// level made.
#include "engine/core/Component.h"

namespace heist::content::sandpaint {

class SandPaintButtonRow : public engine::Component {
public:
    float Spacing = 200.0f;
    void Apply();
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace heist::content::sandpaint
