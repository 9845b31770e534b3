/*
 * Runs coroutines step by step from the frame loop. Starting a routine takes a record from the
 * table and runs it to its first wait; a Wait method then parks the record and pushes an entry on
 * a wait list, and a later phase walks that list and resumes, keeps or stops each routine. An
 * entry counts only while its token equals the record's, so a wait is voided by bumping the token,
 * without searching the lists. Install must hook the phases in before waits on frames, time or
 * conditions can end.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/routines/InvokeQueue.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

namespace engine {
namespace detail {

// What a parked record waits for; None means it is not parked. Frames, Seconds, RealSeconds and
// Condition share the PerFrame list, and the last three kinds have a list each.
enum class WaitKind : uint8_t {
    None,
    Frames,
    Seconds,
    RealSeconds,
    Condition,
    FixedStep,
    EndOfFrame,
    External
};

// One slot of the routine table. Slots are reused, so whoever holds a pointer to one must also
// match Id (handles) or Token (list entries and tickets) before acting on it.
struct RoutineRecord {
    uint64_t Id = 0;    // 0 while the slot is free
    uint32_t Token = 0; // bumped at every suspension and at release: stale list entries fail the match
    WaitKind Kind = WaitKind::None;
    bool Running = false;
    // A stop asked for while the routine is on the call stack; it is carried out once control
    // comes back.
    bool StopRequested = false;
    // The predicate value that ends a condition wait: true for until, false for while.
    bool ResumeWhen = true;
    bool BeganInFixed = false;
    bool OnFixedClock = false; // a scaled wait begun inside the fixed step counts on the fixed clock
    // The host's count at the start. A difference later means it was deactivated in between, even
    // if it is active again.
    uint32_t HostDeactivations = 0;
    uint32_t HostSlot = 0; // index in the host's list
    uint64_t HostId = 0;
    Ref<Component> Host;
    // The outermost frame and the one destroyed at the end; frames of awaited children belong to
    // Routine objects inside it.
    Routine::Handle Root;
    // The innermost suspended frame, which is the one to resume. It differs from Root while a
    // child is awaited.
    std::coroutine_handle<> Leaf;
    int64_t StartFrame = 0;
    int64_t TargetFrame = 0;
    uint64_t StartStep = 0;
    double Start = 0;
    double Target = 0;
    // Borrowed from the suspended frame, so it may be read only while the routine is parked on it.
    const std::function<bool()>* Predicate = nullptr;
};

namespace {

struct Entry {
    RoutineRecord* Record;
    uint32_t Token;
};

// One wait list. Processing swaps the entries out, so what is parked while it
// runs lands in Items and waits for the next pass; kept entries go back in
// front, so every pass sees routines in the order their waits began.
struct WaitList {
    // Scratch and Keep are empty between passes; they are members so that their capacity is
    // reused.
    std::vector<Entry> Items, Scratch, Keep;
    bool Busy = false;

    void Push(RoutineRecord& r) { Items.push_back(Entry{&r, r.Token}); }

    // visit(record) returns true to keep the entry; stale entries never reach it.
    template <class Visit> void Process(WaitKind kind, Visit&& visit) {
        // A nested pass would swap Scratch while the outer loop iterates over it, so it returns at
        // once.
        if (Busy) return;
        Busy = true;
        Scratch.swap(Items);
        Keep.clear();
        for (const Entry& e : Scratch) {
            RoutineRecord& r = *e.Record;
            if (r.Token != e.Token || !Matches(r.Kind, kind)) continue;
            if (visit(r)) Keep.push_back(e);
        }
        Scratch.clear();
        // If A and C stay parked while B resumes and waits again, the list becomes A, C, B.
        Keep.insert(Keep.end(), Items.begin(), Items.end());
        Items.swap(Keep);
        Keep.clear();
        Busy = false;
    }

    static bool Matches(WaitKind have, WaitKind list) {
        if (list == WaitKind::Frames) // the routine-phase list holds every per-frame kind
            return have == WaitKind::Frames || have == WaitKind::Seconds || have == WaitKind::RealSeconds ||
                   have == WaitKind::Condition;
        return have == list;
    }
};

struct State {
    std::deque<RoutineRecord> Records; // stable addresses: handles and entries point in
    std::vector<RoutineRecord*> Free;
    WaitList PerFrame, Fixed, End, External;
    // Keyed by the host's instance id, so the routines of a destroyed object are found without
    // walking the table.
    std::unordered_map<uint64_t, std::vector<RoutineRecord*>> ByHost;
    uint64_t NextId = 1;
    uint64_t FixedSteps = 0;
    size_t Live = 0;
    bool Installed = false;
    bool WarnedNotInstalled = false;
};

// Never destroyed: frames still alive at exit must not run destructors
// against statics that are already gone.
State& S() {
    static State* s = new State;
    return *s;
}

// Deactivation is noticed here by comparing counts, not reported, so the phases ask before they
// resume a parked routine.
bool HostValid(const RoutineRecord& r) {
    Component* c = r.Host.Get();
    return c && !c->IsDestroying() && c->DeactivationCount() == r.HostDeactivations;
}

std::string HostName(const RoutineRecord& r) {
    Component* c = r.Host.Get();
    return c ? c->DebugName() : std::string("<destroyed host>");
}

void LogError(const RoutineRecord& r, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(LogContext{HostName(r)}, "routine threw: {0}", e.what());
    } catch (...) {
        Log::Error(LogContext{HostName(r)}, "routine threw an unknown exception");
    }
}

// A reused record keeps its Token instead of restarting at 0, so old list entries do not match its
// next routine.
RoutineRecord& Allocate() {
    auto& s = S();
    if (!s.Free.empty()) {
        RoutineRecord* r = s.Free.back();
        s.Free.pop_back();
        return *r;
    }
    return s.Records.emplace_back();
}

void Release(RoutineRecord& r) {
    auto& s = S();
    auto it = s.ByHost.find(r.HostId);
    if (it != s.ByHost.end()) {
        auto& list = it->second;
        if (r.HostSlot < list.size() && list[r.HostSlot] == &r) {
            // The last element fills the gap and gets the new HostSlot, so no search is needed:
            // removing slot 1 of A, B, C, D leaves A, D, C.
            list[r.HostSlot] = list.back();
            list[r.HostSlot]->HostSlot = r.HostSlot;
            list.pop_back();
        }
        if (list.empty()) s.ByHost.erase(it);
    }
    // Ids start at 1 and keep counting up, so handles to the ended routine stop matching here.
    r.Id = 0;
    ++r.Token;
    r.Kind = WaitKind::None;
    r.Running = r.StopRequested = false;
    r.Host.Reset();
    r.HostId = 0;
    r.Root = {};
    r.Leaf = {};
    r.Predicate = nullptr;
    s.Free.push_back(&r);
    --s.Live;
}

// The frame goes after the record is released, so whatever its destructors
// do (start, stop, destroy) sees a consistent table.
void StopRecord(RoutineRecord& r) {
    if (r.Id == 0) return;
    // A frame on the call stack cannot be destroyed under itself, so the request is only noted.
    // The code that set Running completes the stop after clearing it.
    if (r.Running) {
        r.StopRequested = true;
        return;
    }
    Routine::Handle root = r.Root;
    Release(r);
    root.destroy();
}

void Finish(RoutineRecord& r) {
    Routine::Handle root = r.Root;
    // Logged first, because the exception lives in the frame's promise and the host's name comes
    // from the record.
    if (root.promise().Error) LogError(r, root.promise().Error);
    Release(r);
    root.destroy();
}

// Resumes the leaf until the routine suspends or ends. A Wait method called on the way parks this
// same record again. While Running is set the record is not released, so r still means this
// routine when resume returns.
void Run(RoutineRecord& r) {
    r.Kind = WaitKind::None;
    r.Running = true;
    r.Leaf.resume();
    r.Running = false;
    // Checked before the stop request, so a routine that ends after being asked to stop still has
    // its exception logged.
    if (r.Root.done())
        Finish(r);
    else if (r.StopRequested)
        StopRecord(r);
}

// Parks r on a new suspension; returns it for the caller to fill in.
RoutineRecord& Park(RoutineRecord* record, std::coroutine_handle<> leaf, WaitKind kind) {
    RoutineRecord& r = *record;
    // Has to come before the Push, which copies the token into the entry.
    ++r.Token;
    r.Kind = kind;
    r.Leaf = leaf;
    r.StartFrame = Time::FrameCount();
    return r;
}

bool Due(RoutineRecord& r, int64_t frame, double now, double fixedNow, double unscaledNow) {
    switch (r.Kind) {
    case WaitKind::Frames:
        return frame >= r.TargetFrame;
    case WaitKind::Seconds: {
        double clock = r.OnFixedClock ? fixedNow : now;
        // A later frame is not enough: the clock must also have moved past Start, so a wait of 0
        // stays parked while scaled time stands still. With Start 2.0 and a wait of 0.5, a clock
        // of 2.3 keeps it and 2.6 resumes it.
        return frame > r.StartFrame && clock > r.Start && clock >= r.Target;
    }
    case WaitKind::RealSeconds:
        return frame > r.StartFrame && unscaledNow > r.Start && unscaledNow >= r.Target;
    default:
        return false;
    }
}

// The routine phase: invokes first, then the per-frame waits in the order they began.
void RoutinePhase() {
    InvokeQueue::Run();
    auto& s = S();
    // Read after the invokes and once for the whole pass, so the waits are all judged by the same
    // moment.
    const int64_t frame = Time::FrameCount();
    const double now = Time::ScaledTimeAsDouble();
    const double fixedNow = Time::FixedTimeAsDouble();
    const double unscaledNow = Time::UnscaledTimeAsDouble();
    s.PerFrame.Process(WaitKind::Frames, [&](RoutineRecord& r) {
        if (!HostValid(r)) {
            StopRecord(r);
            return false;
        }
        bool due;
        if (r.Kind == WaitKind::Condition) {
            // The awaiter tested the predicate when the wait began, so it is asked again only from
            // the next frame on.
            if (frame <= r.StartFrame) return true;
            // Running while the predicate runs: a predicate that stops its own
            // routine must not destroy the frame that holds it.
            r.Running = true;
            try {
                due = (*r.Predicate)() == r.ResumeWhen;
            } catch (...) {
                r.Running = false;
                // A predicate that throws ends its routine; the exception is logged here and does
                // not reach the coroutine's own handlers.
                LogError(r, std::current_exception());
                StopRecord(r);
                return false;
            }
            // Cleared before the stop below, since StopRecord only notes a request while Running
            // is set.
            r.Running = false;
            if (r.StopRequested || !HostValid(r)) {
                StopRecord(r);
                return false;
            }
        } else {
            due = Due(r, frame, now, fixedNow, unscaledNow);
        }
        if (!due) return true;
        // Afterwards the record is either released or parked with a new entry, so the old entry is
        // dropped.
        Run(r);
        return false;
    });
    // Waits resumed elsewhere still end with a deactivated or freed host.
    auto reap = [](RoutineRecord& r) {
        if (HostValid(r)) return true;
        StopRecord(r);
        return false;
    };
    // The End list is left out because its own phase empties it and checks each host.
    s.Fixed.Process(WaitKind::FixedStep, reap);
    s.External.Process(WaitKind::External, reap);
}

void FixedStepPhase() {
    auto& s = S();
    const uint64_t step = ++s.FixedSteps;
    const int64_t frame = Time::FrameCount();
    s.Fixed.Process(WaitKind::FixedStep, [&](RoutineRecord& r) {
        if (!HostValid(r)) {
            StopRecord(r);
            return false;
        }
        // A wait begun during this pass at step 5 has StartStep 5 and ends at step 6, even within
        // the same frame. One begun earlier in the step, with the count still at 4, ends in this
        // pass. A wait begun outside the fixed step needs a later frame.
        bool due = r.BeganInFixed ? step > r.StartStep : frame > r.StartFrame;
        if (!due) return true;
        Run(r);
        return false;
    });
}

// Keeps no entry: each routine is resumed or stopped, and one that waits for the end of the frame
// again lands in the next pass.
void EndOfFramePhase() {
    S().End.Process(WaitKind::EndOfFrame, [](RoutineRecord& r) {
        if (HostValid(r))
            Run(r);
        else
            StopRecord(r);
        return false;
    });
}

// Serves both the destroy hook and StopAllOn. The hook also reports objects that host no routine,
// and for those the lookup by id ends it.
void OnObjectDestroyed(Object& object) {
    auto& s = S();
    if (s.ByHost.empty()) return;
    auto it = s.ByHost.find(object.InstanceId());
    if (it == s.ByHost.end()) return;
    auto routines = it->second; // stopping edits the list
    for (RoutineRecord* r : routines)
        StopRecord(*r);
}

// The record is null when neither Start nor an awaiting parent routine has set it in the promise;
// the coroutine then stays suspended with no list entry.
RoutineRecord* CheckRecord(RoutineRecord* record) {
    if (!record) Log::Error("a routine awaited outside the scheduler; it will not resume");
    return record;
}

} // namespace

void RoutineScheduler::WaitFrames(RoutineRecord* record, std::coroutine_handle<> leaf, int frames) {
    if (!CheckRecord(record)) return;
    RoutineRecord& r = Park(record, leaf, WaitKind::Frames);
    // Waiting 2 frames from frame 10 gives a target of 12.
    r.TargetFrame = r.StartFrame + frames;
    S().PerFrame.Push(r);
}

void RoutineScheduler::WaitSeconds(RoutineRecord* record, std::coroutine_handle<> leaf, double seconds,
                                   bool unscaled) {
    if (!CheckRecord(record)) return;
    RoutineRecord& r = Park(record, leaf, unscaled ? WaitKind::RealSeconds : WaitKind::Seconds);
    r.OnFixedClock = !unscaled && Time::InFixedStep();
    r.Start = unscaled ? Time::UnscaledTimeAsDouble() : Time::ScaledTimeAsDouble();
    r.Target = r.Start + std::max(seconds, 0.0);
    S().PerFrame.Push(r);
}

void RoutineScheduler::WaitCondition(RoutineRecord* record, std::coroutine_handle<> leaf,
                                     const std::function<bool()>* predicate, bool until) {
    if (!CheckRecord(record)) return;
    RoutineRecord& r = Park(record, leaf, WaitKind::Condition);
    r.Predicate = predicate;
    r.ResumeWhen = until;
    S().PerFrame.Push(r);
}

void RoutineScheduler::WaitFixedStep(RoutineRecord* record, std::coroutine_handle<> leaf) {
    if (!CheckRecord(record)) return;
    RoutineRecord& r = Park(record, leaf, WaitKind::FixedStep);
    r.BeganInFixed = Time::InFixedStep();
    r.StartStep = S().FixedSteps;
    S().Fixed.Push(r);
}

void RoutineScheduler::WaitEndOfFrame(RoutineRecord* record, std::coroutine_handle<> leaf) {
    if (!CheckRecord(record)) return;
    S().End.Push(Park(record, leaf, WaitKind::EndOfFrame));
}

WaitTicket RoutineScheduler::WaitExternal(RoutineRecord* record, std::coroutine_handle<> leaf) {
    if (!CheckRecord(record)) return {};
    RoutineRecord& r = Park(record, leaf, WaitKind::External);
    S().External.Push(r);
    // Record and token together name this one wait, so a late completion can tell that it is over
    // even if the slot has been reused.
    return WaitTicket{&r, r.Token};
}

bool RoutineScheduler::IsWaiting(const WaitTicket& ticket) {
    const RoutineRecord* r = ticket.Record;
    return r && r->Id != 0 && r->Token == ticket.Token && r->Kind == WaitKind::External && !r->StopRequested;
}

void RoutineScheduler::Resume(const WaitTicket& ticket) {
    // A frame still on the call stack must not be resumed. A result that arrives during
    // subscription is picked up by CompletionAwaiter itself, which then does not suspend.
    if (!IsWaiting(ticket) || ticket.Record->Running) return;
    RoutineRecord& r = *ticket.Record;
    if (HostValid(r))
        Run(r);
    else
        StopRecord(r);
}

void RoutineScheduler::CancelWait(const WaitTicket& ticket) {
    if (!IsWaiting(ticket)) return;
    // The routine goes on without suspending, so the parking is undone; the new token makes the
    // entry already on the External list stale.
    ticket.Record->Kind = WaitKind::None;
    ++ticket.Record->Token;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    auto& s = S();
    if (!s.Installed && !s.WarnedNotInstalled) {
        s.WarnedNotInstalled = true;
        Log::Warning(LogContext{host.DebugName()},
                     "routines are not installed (Routines::Install): routines run their first step only");
    }
    RoutineRecord& r = Allocate();
    r.Id = s.NextId++;
    r.Host = Ref<Component>(&host);
    r.HostId = host.InstanceId();
    r.HostDeactivations = host.DeactivationCount();
    r.Root = routine.Release();
    // Set before Run, because the first co_await reads Record from the promise; awaited children
    // copy it from their parent.
    r.Root.promise().Record = &r;
    r.Leaf = r.Root;
    auto& list = s.ByHost[r.HostId];
    r.HostSlot = uint32_t(list.size());
    list.push_back(&r);
    ++s.Live;
    // Made before Run, which may finish the routine and release the record; the handle then
    // reports that it is not running.
    RoutineHandle handle(&r, r.Id);
    Run(r);
    return handle;
}

void RoutineScheduler::Stop(Component& host, const RoutineHandle& handle) {
    RoutineRecord* r = handle._record;
    if (!r || r->Id != handle._id) return; // ended already
    if (r->HostId != host.InstanceId()) {
        Log::Warning(LogContext{host.DebugName()},
                     "StopRoutine ignored: the routine runs on another component");
        return;
    }
    StopRecord(*r);
}

void RoutineScheduler::StopAllOn(Component& host) {
    OnObjectDestroyed(host);
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) {
    const RoutineRecord* r = handle._record;
    // The table does not shrink, so the record can still be read after the routine ended; the id
    // tells whether it is the same routine.
    return r && r->Id == handle._id && !r->StopRequested && HostValid(*r);
}

} // namespace detail

void Routines::Install() {
    Engine::AddHook(FramePhase::Routines, "routines", &detail::RoutinePhase, 0);
    // After physics and contact callbacks, which hook in with lower orders.
    Engine::AddHook(FramePhase::FixedStep, "routines.fixedStep", &detail::FixedStepPhase, 100);
    Engine::AddHook(FramePhase::EndOfFrame, "routines.endOfFrame", &detail::EndOfFramePhase, 0);
    Object::AddDestroyHook(&detail::OnObjectDestroyed);
    // A reset frees hosts without destroy callbacks: their frames go first.
    Engine::AddResetHook("routines", [] { Routines::StopAll(); });
    detail::S().Installed = true;
}

bool Routines::Installed() {
    return detail::S().Installed;
}

void Routines::StopAll() {
    auto& s = detail::S();
    // By index, in passes: a frame's destructors may start routines, which
    // grows the table (or reuses a freed record) while this walks it.
    for (int pass = 0; pass < 8; ++pass) {
        // A pass that stops nothing ends the loop. The limit of 8 keeps destructors that go on
        // starting routines from holding it forever.
        bool stopped = false;
        for (size_t i = 0; i < s.Records.size(); ++i) {
            detail::RoutineRecord& r = s.Records[i];
            if (r.Id == 0 || r.Running) continue;
            detail::StopRecord(r);
            stopped = true;
        }
        if (!stopped) break;
    }
    for (auto& r : s.Records)
        if (r.Id != 0 && r.Running) detail::StopRecord(r); // ends at its next suspension
    // Live also counts routines that are on the call stack and will end later, so the warning
    // looks for parked ones.
    if (s.Live > 0 &&
        std::any_of(s.Records.begin(), s.Records.end(), [](auto& r) { return r.Id != 0 && !r.Running; }))
        Log::Warning("StopAll: routines kept starting routines as they were stopped; {0} left", s.Live);
    detail::InvokeQueue::Clear();
}

// Includes parked routines, and those whose host was deactivated but which no phase has reaped
// yet.
size_t Routines::RunningCount() {
    return detail::S().Live;
}

// When a start is refused, the parameter's destructor frees the frame that never ran.
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) {
        Log::Error(LogContext{DebugName()}, "StartRoutine refused: the routine is empty");
        return {};
    }
    GameObject* go = GetGameObject();
    const std::string name = go ? go->Name : std::string("<no object>");
    if (IsDestroying()) {
        Log::Error(LogContext{DebugName()}, "StartRoutine refused: {0} is being destroyed", name);
        return {};
    }
    if (!go || !go->ActiveInHierarchy()) {
        Log::Error(LogContext{DebugName()}, "StartRoutine refused: {0} is inactive", name);
        return {};
    }
    return detail::RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    detail::RoutineScheduler::Stop(*this, handle);
}

void Component::StopAllRoutines() {
    detail::RoutineScheduler::StopAllOn(*this);
}

namespace Wait {

// A condition that already holds does not suspend. This first test runs inside the coroutine, so a
// predicate that throws here surfaces at the co_await, where the routine can catch it.
bool ConditionAwaiter::await_ready() const {
    if (!Predicate) {
        Log::Error("Wait::Until/While without a predicate does not wait");
        return true;
    }
    return Predicate() == ResumeWhen;
}

namespace {
// NaN has to be replaced: comparisons with it are false, so a target computed from it would not be
// reached and the routine would stay parked.
double CheckedSeconds(double seconds, const char* what) {
    if (std::isnan(seconds)) {
        Log::Error("{0}(NaN) waits like {0}(0)", what);
        return 0;
    }
    return seconds;
}
} // namespace

SecondsAwaiter Seconds(double seconds) {
    return {CheckedSeconds(seconds, "Wait::Seconds"), false};
}
SecondsAwaiter RealSeconds(double seconds) {
    return {CheckedSeconds(seconds, "Wait::RealSeconds"), true};
}

} // namespace Wait
} // namespace engine
