#pragma once
// What the awaitables of engine/routines talk to: each suspension parks the
// routine in one wait list, and the frame loop's hooks (installed by
// Routines::Install) resume it. Engine-internal; game code uses Routine,
// Wait:: and the Component members.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class Routine;
class RoutineHandle;

namespace detail {

struct RoutineRecord;

// Names one suspension of one routine; goes stale once the routine resumes,
// waits again or ends, so a late callback can tell it is too late.
struct WaitTicket {
    RoutineRecord* Record = nullptr;
    uint32_t Token = 0;
};

class RoutineScheduler {
public:
    // Resumes `leaf` in the routine phase of the frame count + frames (frames >= 1).
    static void WaitFrames(RoutineRecord* record, std::coroutine_handle<> leaf, int frames);
    // Resumes in the first routine phase of a later frame whose clock has moved
    // past the start and reached start + seconds.
    static void WaitSeconds(RoutineRecord* record, std::coroutine_handle<> leaf, double seconds,
                            bool unscaled);
    // Tests *predicate once per routine phase from the next frame on; resumes
    // when it returns `until`. The predicate lives in the awaiter, inside the frame.
    static void WaitCondition(RoutineRecord* record, std::coroutine_handle<> leaf,
                              const std::function<bool()>* predicate, bool until);
    static void WaitFixedStep(RoutineRecord* record, std::coroutine_handle<> leaf);
    static void WaitEndOfFrame(RoutineRecord* record, std::coroutine_handle<> leaf);
    // Parks the routine until Resume(ticket) (a completion callback).
    static WaitTicket WaitExternal(RoutineRecord* record, std::coroutine_handle<> leaf);
    // True while the ticket's routine is still parked on that very suspension.
    static bool IsWaiting(const WaitTicket& ticket);
    // Resumes the parked routine now, or stops it when its host is gone.
    static void Resume(const WaitTicket& ticket);
    // The awaited thing completed inside its own subscription: no suspension after all.
    static void CancelWait(const WaitTicket& ticket);

    static RoutineHandle Start(Component& host, Routine routine);
    static void Stop(Component& host, const RoutineHandle& handle);
    static void StopAllOn(Component& host);
    static bool IsRunning(const RoutineHandle& handle);
};

} // namespace detail
} // namespace engine
