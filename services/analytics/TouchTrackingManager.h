#pragma once
// Watches the newest touch for the analytics tracing: raises TouchDownTracked
// in the frame it begins and TouchUpTracked in the frame it ends (with the
// touch count); a cancelled touch raises nothing. It runs after the pointer
// phase, so the event system's records already show this frame's press.
// Placed on a scene object by the authors; nothing creates it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tesselark::Quillgate::Scripts {

class TouchTrackingManager : public engine::Component {
public:
    static inline engine::Event<int> TouchDownTracked;
    static inline engine::Event<int> TouchUpTracked;

    void Update() override;
};

} // namespace Tesselark::Quillgate::Scripts
