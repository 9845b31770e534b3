#pragma once
// One-shot delayed actions, each a timed routine on a host component. The
// routine belongs to the host: it ends without the action when the host is
// destroyed or its object deactivated, and a host that is not active in the
// hierarchy refuses it (the engine logs that). Nothing is returned.
#include <functional>

namespace engine {
class Component;
}

namespace Tesselark::Quillgate::Scripts::Utilities {

class CoroutineUtilities {
public:
    // After `time` seconds of scaled game time (which stands still at time scale 0).
    static void DoAfterSeconds(engine::Component* host, float time, std::function<void()> onComplete);
    // After `time` seconds of real (unscaled) time.
    static void DoAfterSecondsRealtime(engine::Component* host, float time, std::function<void()> onComplete);
    // On the first per-frame check of `condition` that returns true (a condition
    // that already holds runs the action at once).
    static void DoAfterCondition(engine::Component* host, std::function<bool()> condition,
                                 std::function<void()> onComplete);
};

} // namespace Tesselark::Quillgate::Scripts::Utilities
