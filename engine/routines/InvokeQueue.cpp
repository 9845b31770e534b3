/*
 * Keeps delayed and repeating calls in one shared list and runs those that are due. The Component
 * methods check the input, then append an entry or mark matching ones as ended. Run walks the list
 * and erases ended entries only after the walk. Marking instead of erasing is what lets a callback
 * cancel, clear or add invokes while the list is being walked.
 */
#include "engine/routines/InvokeQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace detail {
namespace {

struct Invocation {
    Ref<Component> Host;
    // Kept beside the weak Host so that cancelling and querying can match by id without resolving
    // the reference.
    uint64_t HostId;
    std::string Name;
    std::function<void()> Fn;
    double Due;
    double Period; // 0: once
    int64_t StartFrame;
    bool OnFixedClock; // added inside the fixed step: due on the fixed clock
    bool Ended = false;
};

struct State {
    // Boxed: a call may add invokes while the entry that runs it is in use.
    std::vector<std::unique_ptr<Invocation>> Items;
    bool Running = false;
};

// Allocated once and never freed, so the callbacks' captures are not destroyed during static
// destruction at exit.
State& S() {
    static State* s = new State;
    return *s;
}

bool Live(const Invocation& inv) {
    if (inv.Ended) return false;
    Component* c = inv.Host.Get();
    return c && !c->IsDestroying();
}

void Add(Component& host, std::string name, std::function<void()> fn, double delay, double period) {
    auto inv = std::make_unique<Invocation>();
    inv->Host = Ref<Component>(&host);
    inv->HostId = host.InstanceId();
    inv->Name = std::move(name);
    inv->Fn = std::move(fn);
    inv->Due = Time::ScaledTimeAsDouble() + std::max(delay, 0.0);
    inv->Period = period;
    inv->StartFrame = Time::FrameCount();
    inv->OnFixedClock = Time::InFixedStep();
    S().Items.push_back(std::move(inv));
}

// Bad input changes nothing: a refused invoke is logged and not added.
bool Accept(Component& host, const char* what, const std::string& name, const std::function<void()>& fn,
            float delay) {
    // Refused without a log, unlike the bad input below.
    if (host.IsDestroying()) return false;
    if (!fn) {
        Log::Error(LogContext{host.DebugName()}, "{0} refused: no function ({1})", what, name);
        return false;
    }
    if (std::isnan(delay)) {
        Log::Error(LogContext{host.DebugName()}, "{0} refused: the delay is NaN ({1})", what, name);
        return false;
    }
    return true;
}

} // namespace

void InvokeQueue::Run() {
    auto& s = S();
    s.Running = true;
    // Frame and clocks are read once, so the whole walk is judged by the same moment whatever the
    // callbacks do.
    const int64_t frame = Time::FrameCount();
    const double frameNow = Time::ScaledTimeAsDouble();
    const double fixedNow = Time::FixedTimeAsDouble();
    // Those added by the calls below wait for a later frame anyway.
    const size_t count = s.Items.size();
    for (size_t i = 0; i < count; ++i) {
        Invocation& inv = *s.Items[i];
        if (!Live(inv)) {
            inv.Ended = true;
            continue;
        }
        const double now = inv.OnFixedClock ? fixedNow : frameNow;
        if (frame <= inv.StartFrame || now < inv.Due) continue;
        if (inv.Period > 0) {
            // Next due strictly after now, on the original grid.
            double behind = std::floor((now - inv.Due) / inv.Period) + 1;
            // With Due 1.0, period 0.5 and now 2.2, behind is floor(2.4) + 1 = 3, so Due becomes
            // 2.5 and the calls at 1.5 and 2.0 are dropped.
            inv.Due += behind * inv.Period;
            // Rounding can leave the sum at or just below now; one more period keeps it later.
            if (inv.Due <= now) inv.Due += inv.Period;
        } else {
            // Ended before the call, so inside its own callback a single invoke no longer counts
            // as invoking, and a throw does not make it run again.
            inv.Ended = true;
        }
        try {
            inv.Fn();
        } catch (const std::exception& e) {
            // The callback may have destroyed its host, so the reference is resolved again before
            // the name is read.
            Log::Error(LogContext{inv.Host ? inv.Host->DebugName() : std::string("<destroyed host>")},
                       "invoke {0} threw: {1}", inv.Name.empty() ? "(unnamed)" : inv.Name, e.what());
        } catch (...) {
            Log::Error(LogContext{inv.Host ? inv.Host->DebugName() : std::string("<destroyed host>")},
                       "invoke {0} threw", inv.Name.empty() ? "(unnamed)" : inv.Name);
        }
    }
    s.Running = false;
    std::erase_if(s.Items, [](const std::unique_ptr<Invocation>& inv) { return !Live(*inv); });
}

void InvokeQueue::Clear() {
    auto& s = S();
    // Marked first, so a walk in progress skips the entries it has not reached yet.
    for (auto& inv : s.Items)
        inv->Ended = true;
    // During a run the entries stay (one of them may be the caller) until the run ends.
    if (!s.Running) s.Items.clear();
}

} // namespace detail

void Component::Invoke(std::function<void()> fn, float delaySeconds) {
    if (!detail::Accept(*this, "Invoke", "", fn, delaySeconds)) return;
    // Period 0 marks a single call.
    detail::Add(*this, std::string(), std::move(fn), double(delaySeconds), 0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float firstDelay, float period) {
    if (!detail::Accept(*this, "InvokeRepeating", name, fn, firstDelay)) return;
    // Written as a negation so that NaN is refused too; isfinite turns away infinity.
    if (!(period > 0) || !std::isfinite(period)) {
        Log::Error(LogContext{DebugName()},
                   "InvokeRepeating refused: the period of {0} must be positive, not {1}", name, period);
        return;
    }
    detail::Add(*this, std::move(name), std::move(fn), double(firstDelay), double(period));
}

// Only marks the entries, since the caller may be a callback inside Run; they are erased when a
// run ends.
void Component::CancelInvoke() {
    for (auto& inv : detail::S().Items)
        if (inv->HostId == InstanceId()) inv->Ended = true;
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& inv : detail::S().Items)
        if (inv->HostId == InstanceId() && inv->Name == name) inv->Ended = true;
}

// A repeating invoke still counts while its own callback runs; ended entries and those of a dying
// host do not.
bool Component::IsInvoking() const {
    for (auto& inv : detail::S().Items)
        if (inv->HostId == InstanceId() && detail::Live(*inv)) return true;
    return false;
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& inv : detail::S().Items)
        if (inv->HostId == InstanceId() && inv->Name == name && detail::Live(*inv)) return true;
    return false;
}

} // namespace engine
