#pragma once
// The invokes behind Component::Invoke / InvokeRepeating. They run on scaled
// time in the routine phase, before routine resumptions, in creation order:
// - the first call comes in the first routine phase of a later frame whose
//   scaled time has reached start + delay (a delay of 0 is the next frame,
//   even at time scale 0); a repeating one then comes every period;
// - at most one call per frame: periods a long frame skipped are dropped and
//   the schedule keeps its phase (no burst of catch-up calls);
// - they keep running while the host is disabled or inactive and end at
//   cancel or at the host's Destroy call.
// Engine-internal; Routines::Install hooks Run into the frame loop.
namespace engine::detail {

class InvokeQueue {
public:
    static void Run();
    static void Clear();
};

} // namespace engine::detail
