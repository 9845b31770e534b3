#pragma once
// The frame loop. One frame runs these phases, in this order:
//   1 Clock        deltas and FrameCount
//   2 Platform     window events: touches, pause, focus, quit, resize
//   3 Queue        worker results in posting order (MainThreadQueue), and what awaits them
//   4 Start        components enabled since the last frame join the per-frame
//                  lists, then pending Start calls
//   5 FixedStep    0..n steps; each: FixedUpdate, then the step hooks in order
//                  (2D physics, 3D physics, contact callbacks, fixed-step waits)
//   6 Pointer      event-system raycasts and deliveries
//   7 Update       Update
//   8 Tweens       delayed calls and tweens, in creation order
//   9 Routines     invokes, then routine resumptions
//  10 Animation    animators: pose, then animation events
//  11 LateUpdate   LateUpdate (IK, camera follows)
//  12 Visuals      particles, trails, painters, UI layout
//  13 Render       cameras by depth, overlay UI
//  14 EndOfFrame   end-of-frame waits
//  15 Destroy      deferred destroys, a pending scene load, then the store commit
// Per-frame calls run by execution order, then first-activation order.
// Modules plug into phases with AddHook; the engine knows none of them.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase {
    Clock,
    Platform,
    Queue,
    Start,
    FixedStep,
    Pointer,
    Update,
    Tweens,
    Routines,
    Animation,
    LateUpdate,
    Visuals,
    Render,
    EndOfFrame,
    Destroy,
    Count
};

const char* FramePhaseName(FramePhase phase);

class Engine {
public:
    // Runs one frame with this raw delta (seconds); while paused only Idle.
    static void Step(double rawDelta);
    // What a paused host does instead of a frame: no phase runs, FrameCount and
    // the scaled and unscaled clocks stand still; real time moves on.
    static void Idle(double rawDelta);
    // The application in the background (Application::InjectPause sets it).
    static void SetPaused(bool paused) { _paused = paused; }
    static bool IsPaused() { return _paused; }
    // Runs frames of dt until `seconds` have passed (the last one may be shorter
    // only if seconds is not a multiple of dt: it is never skipped).
    static void Advance(double seconds, double dt = 1.0 / 64.0);
    // Runs n frames of dt.
    static void StepFrames(int frames, double dt = 1.0 / 64.0);

    // A module's work in a phase; lower order runs first, ties in adding order.
    // Adding the same name twice replaces the first.
    static void AddHook(FramePhase phase, std::string name, std::function<void()> fn, int order = 0);
    static void RemoveHook(FramePhase phase, const std::string& name);
    // Runs at the start of every Reset, in adding order; same name replaces.
    static void AddResetHook(std::string name, std::function<void()> fn);

    // Sees every phase begin (tests of the frame order).
    static void SetPhaseObserver(std::function<void(FramePhase)> observer);

    // Drops every object and scene and rewinds the clock; hooks stay installed.
    static void Reset();

    // Quit asked for (window close, Application::Quit): the host loop ends after this frame.
    static void RequestQuit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }

private:
    static inline bool _quitRequested = false;
    static inline bool _paused = false;
};

} // namespace engine
