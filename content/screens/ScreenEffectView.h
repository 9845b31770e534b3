#pragma once
// Shows world-space effects (the win confetti) over the screens: a camera far
// below the levels renders the effect into a texture of the screen's shape,
// and a raw image over the whole canvas shows it. On every enable it puts the
// camera and the emitter back in place at unit scale, whatever the canvas
// scale, and remakes the texture when the screen's shape changed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

#include <vector>

namespace heist::content::screens {

class ScreenEffectView : public engine::Component {
public:
    // Where the effect happens, far from every level.
    static constexpr engine::Vector3 Stage{0.0f, -5000.0f, 0.0f};
    static constexpr int TextureWidth = 360;

    // An emitter's place on the stage (the camera sees 10 units top to bottom) and its turn.
    struct Placement {
        engine::Ref<engine::Transform> Emitter;
        engine::Vector3 Offset;
        engine::Vector3 Euler;
    };

    engine::Ref<engine::Camera> EffectCamera;
    engine::Ref<engine::ui::RawImage> View;
    std::vector<Placement> Emitters;

    void OnEnable() override;
};

} // namespace heist::content::screens
