/*
 * Collects touch events in a queue and applies them once per platform phase to a list of tracked
 * touches. ProcessPlatform drops finished touches, resets the rest, applies a pending cancel,
 * feeds the queue through Apply and finally publishes the touches that are not ignored to
 * _visible, which the readers in Input see. An event that Apply cannot take yet goes back to the
 * queue for the next frame. Install hooks this into the frame ahead of the pointer work in
 * EventSystem and ties focus loss to a cancel.
 */
#include "engine/input/Input.h"

#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"
#include "engine/time/Engine.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct Tracked {
    Touch T;
    bool BeganThisFrame = false;
    // Once set it stays set until the touch is gone, even if multi-touch is switched on again.
    bool Ignored = false;
};

struct InputState {
    std::vector<Tracked> Touches; // oldest first
    std::vector<TouchEvent> Queue;
    bool CancelPending = false;
    bool Installed = false;
    Subscription SdlSub;
    Subscription FocusSub;
};

InputState& S() {
    static InputState s;
    return s;
}

// The result points into the vector, so adding a touch may invalidate it.
Tracked* Find(int id) {
    for (auto& t : S().Touches)
        if (t.T.FingerId == id) return &t;
    return nullptr;
}

bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// False when the event must wait for the next frame.
bool Apply(const TouchEvent& e) {
    Tracked* t = Find(e.FingerId);
    switch (e.Phase) {
    case TouchPhase::Began: {
        if (t) {
            // The finished touch is listed until the next frame, so a new touch with the same id
            // has to wait for its entry to go.
            if (IsOver(t->T.Phase)) return false;
            Log::Warning("touch {0} began while it was down: ignored", e.FingerId);
            return true;
        }
        Tracked n;
        n.T = Touch{e.FingerId, e.Position, Vector2::Zero(), TouchPhase::Began};
        n.BeganThisFrame = true;
        // Only a live touch that is not ignored blocks the new one; a finger that ended earlier in
        // this frame does not.
        if (!Input::MultiTouchEnabled)
            for (auto& o : S().Touches)
                if (!o.Ignored && !IsOver(o.T.Phase)) n.Ignored = true;
        S().Touches.push_back(n);
        break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        if (!t || IsOver(t->T.Phase)) return true;
        // Moves the starting point without a delta, so the touch still reads as a plain Began.
        if (t->BeganThisFrame) {
            t->T.Position = e.Position;
            break;
        }
        Vector2 step = e.Position - t->T.Position;
        // Steps within one frame add up: x going 10, 14, 20 gives a delta of 10. Going 10, 14, 10
        // gives 0, but the phase is still Moved.
        t->T.DeltaPosition += step;
        t->T.Position = e.Position;
        if (step.x != 0 || step.y != 0) t->T.Phase = TouchPhase::Moved;
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        // An end without a live touch is used up here, not held, so it cannot end a later touch
        // with the same id.
        if (!t || IsOver(t->T.Phase)) return true;
        if (t->BeganThisFrame) return false;
        Vector2 step = e.Position - t->T.Position;
        t->T.DeltaPosition += step;
        t->T.Position = e.Position;
        t->T.Phase = e.Phase;
        break;
    }
    }
    // Looked up again because push_back may have moved the entries. Ignored touches are not
    // announced, and a held event is announced only once it is applied.
    if (Tracked* now = Find(e.FingerId); now && !now->Ignored) Input::Applied.Raise(e);
    return true;
}

} // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

void Input::InjectTouch(int id, TouchPhase phase, const Vector2& position) {
    // Negative ids are kept out because GetTouch uses -1 for "no touch".
    if (id < 0) {
        Log::Warning("InjectTouch refused: touch id {0} is below 0", id);
        return;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("InjectTouch refused: touch {0} has no finite position", id);
        return;
    }
    S().Queue.push_back(TouchEvent{id, phase, position});
}

void Input::CancelAllTouches() {
    // Only a flag: the cancel takes effect before the queued events of the next platform phase.
    S().CancelPending = true;
}

// The order matters: finished touches must go before the queue is applied, so that their ids are
// free for a waiting Began.
void Input::ProcessPlatform() {
    auto& s = S();
    std::erase_if(s.Touches, [](const Tracked& t) { return IsOver(t.T.Phase); });
    for (auto& t : s.Touches) {
        t.T.Phase = TouchPhase::Stationary;
        t.T.DeltaPosition = Vector2::Zero();
        // Lets an end that was held over from the Began frame be applied in this one.
        t.BeganThisFrame = false;
    }
    std::set<int> canceled;
    if (s.CancelPending) {
        s.CancelPending = false;
        for (auto& t : s.Touches) {
            t.T.Phase = TouchPhase::Canceled;
            canceled.insert(t.T.FingerId);
            if (!t.Ignored) Applied.Raise(TouchEvent{t.T.FingerId, TouchPhase::Canceled, t.T.Position});
        }
    }
    std::vector<TouchEvent> queue;
    // Held events, and those injected by Applied listeners, collect in the emptied queue and wait
    // for the next frame.
    queue.swap(s.Queue);
    std::set<int> held;
    for (auto& e : queue) {
        // Leftover moves and ends of a touch canceled above are dropped. A Began passes, and Apply
        // holds it until the canceled entry is gone.
        if (canceled.count(e.FingerId) && e.Phase != TouchPhase::Began) continue;
        // Once one event of an id waits, its later ones wait too, which keeps their order. Began,
        // Ended, Began for one id queued together take three frames, one event in each.
        if (held.count(e.FingerId) || !Apply(e)) {
            held.insert(e.FingerId);
            s.Queue.push_back(e);
        }
    }
    // Multi-touch switched off while several fingers are down: the oldest stays.
    if (!MultiTouchEnabled) {
        // An ignored touch drops out of _visible, and EventSystem then releases its press without
        // a click.
        bool kept = false;
        for (auto& t : s.Touches) {
            if (t.Ignored) continue;
            if (kept && !IsOver(t.T.Phase))
                t.Ignored = true;
            else if (!IsOver(t.T.Phase))
                kept = true;
        }
    }
    // Rebuilt last, so Applied listeners still read the previous frame's list.
    _visible.clear();
    for (auto& t : s.Touches)
        if (!t.Ignored) _visible.push_back(t.T);
}

void Input::Install() {
    auto& s = S();
    if (s.Installed) return;
    s.Installed = true;
    // After the window pump (order 0) so its events land in this frame.
    Engine::AddHook(
        FramePhase::Platform, "input.touches",
        [] {
            if (!S().Installed) return;
            ProcessPlatform();
        },
        10);
    Engine::AddHook(FramePhase::Pointer, "input.pointer", [] { EventSystem::Process(); });
    // Touches and presses name objects a reset frees.
    Engine::AddResetHook("input", [] {
        EventSystem::Reset();
        Input::Reset();
    });
    s.SdlSub = Window::SdlEvent.Attach([](const SDL_Event* e) {
        if (e) HandleSdlEvent(*e);
    });
    s.FocusSub = Window::FocusChanged.Attach([](bool focused) {
        if (!focused) CancelAllTouches();
    });
}

// Leaves touches and queued events as they are; Reset clears those.
void Input::Uninstall() {
    auto& s = S();
    if (!s.Installed) return;
    s.Installed = false;
    Engine::RemoveHook(FramePhase::Platform, "input.touches");
    Engine::RemoveHook(FramePhase::Pointer, "input.pointer");
    Window::SdlEvent.Detach(s.SdlSub);
    Window::FocusChanged.Detach(s.FocusSub);
}

bool Input::IsInstalled() {
    return S().Installed;
}

void ResetSdlSources();

// Clears state without announcing cancels, and leaves hooks and subscriptions installed.
void Input::Reset() {
    auto& s = S();
    s.Touches.clear();
    s.Queue.clear();
    s.CancelPending = false;
    _visible.clear();
    MultiTouchEnabled = true;
    PlatformInputEnabled = true;
    ResetSdlSources();
}

// Ids in use for the window sources: listed and not over, or claimed by a queued Began.
bool InputIdInUse(int id) {
    for (auto& t : S().Touches)
        if (t.T.FingerId == id && !IsOver(t.T.Phase)) return true;
    for (auto& e : S().Queue)
        if (e.FingerId == id && e.Phase == TouchPhase::Began) return true;
    return false;
}

} // namespace engine
