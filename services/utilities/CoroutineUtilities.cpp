/*
 * Runs a callback once, either after a delay or when a condition first holds, by starting a short
 * routine on a host component. Each public call checks its host, then moves the callback into a
 * routine that waits and finally calls it. When a check fails, the call logs an error, starts
 * nothing and drops the callback.
 */
#include "services/utilities/CoroutineUtilities.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"

namespace Tesselark::Quillgate::Scripts::Utilities {
namespace {

// Takes the callback by value because the routine outlives the call that starts it; a reference
// would dangle after the first wait.
engine::Routine AfterSeconds(double seconds, bool realtime, std::function<void()> onComplete) {
    if (realtime)
        co_await engine::Wait::RealSeconds(seconds);
    else
        co_await engine::Wait::Seconds(seconds);
    if (onComplete) onComplete();
}

engine::Routine AfterCondition(std::function<bool()> condition, std::function<void()> onComplete) {
    co_await engine::Wait::Until(std::move(condition));
    if (onComplete) onComplete();
}

bool HostUsable(engine::Component* host, const char* what) {
    // A host already being destroyed is refused like a null one.
    if (host && !host->IsDestroying()) return true;
    engine::Log::Error("{0}: no live host component; the action will not run", what);
    return false;
}

} // namespace

void CoroutineUtilities::DoAfterSeconds(engine::Component* host, float time,
                                        std::function<void()> onComplete) {
    if (!HostUsable(host, "DoAfterSeconds")) return;
    host->StartRoutine(AfterSeconds(time, false, std::move(onComplete)));
}

void CoroutineUtilities::DoAfterSecondsRealtime(engine::Component* host, float time,
                                                std::function<void()> onComplete) {
    if (!HostUsable(host, "DoAfterSecondsRealtime")) return;
    host->StartRoutine(AfterSeconds(time, true, std::move(onComplete)));
}

void CoroutineUtilities::DoAfterCondition(engine::Component* host, std::function<bool()> condition,
                                          std::function<void()> onComplete) {
    if (!HostUsable(host, "DoAfterCondition")) return;
    // Invoking an empty std::function throws, so an empty condition is refused here; an empty
    // onComplete is accepted and merely skipped.
    if (!condition) {
        engine::Log::Error("DoAfterCondition: no condition; the action will not run");
        return;
    }
    host->StartRoutine(AfterCondition(std::move(condition), std::move(onComplete)));
}

} // namespace Tesselark::Quillgate::Scripts::Utilities
