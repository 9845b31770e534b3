#pragma once
// Marks a collider's object as paintable by the painters: only enabled
// surfaces take paint (a disabled one still stops the painter's ray).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/PaintableTexture.h"

namespace engine {

class PaintableSurface : public Component {
public:
    // Null: the paintable texture on this object.
    Ref<PaintableTexture> Paintable;

    PaintableTexture* Target() const;
    bool Accepts() const { return IsActiveAndEnabled() && !IsDestroying() && Target(); }
};

} // namespace engine
