// The window's mouse and fingers as touches.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <map>

namespace engine {

bool InputIdInUse(int id);

namespace {

// Both keys are negative, while the mask applied to SDL finger ids below leaves them at zero or
// above, so the mouse and its mirror never share a key with a real finger.
constexpr int64_t MouseSource = -1;
constexpr int64_t MirrorSource = -2;

struct SdlState {
    std::map<int64_t, int> Ids; // source -> finger id
    std::function<Vector2(const Vector2&)> Mapping;
    Vector2 PressPoint;
    // The mirrored finger, and whether it stays put after the button went up.
    Vector2 MirrorPoint;
    bool MirrorPinned = false;
};

SdlState& S() {
    static SdlState s;
    return s;
}

// A mapping, when set, replaces the default conversion entirely. The default only flips y: at a
// height of 1280, window y 100 becomes 1180.
Vector2 ToScreen(float x, float y) {
    Vector2 p(x, y);
    if (S().Mapping) return S().Mapping(p);
    return Vector2(x, float(Screen::Height()) - y);
}

// Skips ids in use by Input as well as those held by a source here. If 0 and 2 are taken, the
// result is 1.
int LowestFreeId() {
    for (int id = 0;; ++id) {
        bool claimed = InputIdInUse(id);
        for (auto& [src, used] : S().Ids)
            if (used == id) claimed = true;
        if (!claimed) return id;
    }
}

// A second press from a source that is already down is ignored, so it keeps its id until End.
void Begin(int64_t source, const Vector2& p) {
    if (S().Ids.count(source)) return;
    int id = LowestFreeId();
    S().Ids[source] = id;
    Input::InjectTouch(id, TouchPhase::Began, p);
}

// A source with no id is skipped, such as a drag whose press was never taken.
void MoveTo(int64_t source, const Vector2& p) {
    auto it = S().Ids.find(source);
    if (it != S().Ids.end()) Input::InjectTouch(it->second, TouchPhase::Moved, p);
}

void End(int64_t source, const Vector2& p) {
    auto it = S().Ids.find(source);
    if (it == S().Ids.end()) return;
    Input::InjectTouch(it->second, TouchPhase::Ended, p);
    S().Ids.erase(it);
}

// SDL gives finger positions as fractions of the window: 0.25 across a window 720 wide is 180. If
// the window is not found, the screen size is used.
Vector2 FingerPoint(const SDL_TouchFingerEvent& f) {
    int w = Screen::Width(), h = Screen::Height();
    if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
    return ToScreen(f.x * float(w), f.y * float(h));
}

} // namespace

// Forgets the sources without injecting an end for their touches.
void ResetSdlSources() {
    S().Ids.clear();
    S().MirrorPinned = false;
}

void Input::SetWindowToScreen(std::function<Vector2(const Vector2&)> mapping) {
    S().Mapping = std::move(mapping);
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        CancelAllTouches();
        // Later motion or release events from these sources then find no id and do nothing.
        S().Ids.clear();
        return;
    }
    if (!PlatformInputEnabled) return;
    auto& s = S();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as a mouse with this id; taking those events would count each
        // finger twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        s.PressPoint = ToScreen(float(e.button.x), float(e.button.y));
        Begin(MouseSource, s.PressPoint);
        // Ctrl adds a second finger for two-finger gestures with a mouse. One still pinned from an
        // earlier press is left as it is.
        if ((SDL_GetModState() & KMOD_CTRL) && !s.Ids.count(MirrorSource)) {
            s.MirrorPoint = s.PressPoint;
            Begin(MirrorSource, s.PressPoint);
        }
        return;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        Vector2 p = ToScreen(float(e.motion.x), float(e.motion.y));
        MoveTo(MouseSource, p);
        if (!s.MirrorPinned) {
            // Reflects the pointer through the press point: pressed at (100, 200) and moved to
            // (130, 210), the mirror is at (70, 190).
            s.MirrorPoint = s.PressPoint * 2.0f - p;
            MoveTo(MirrorSource, s.MirrorPoint);
        }
        return;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        Vector2 p = ToScreen(float(e.button.x), float(e.button.y));
        End(MouseSource, p);
        if (!s.Ids.count(MirrorSource)) return;
        // Ctrl still held: the mirrored finger stays down where it is, so the
        // first finger can lift alone (a hand-over); it lifts with Ctrl.
        if (SDL_GetModState() & KMOD_CTRL) {
            s.MirrorPinned = true;
            return;
        }
        // A pinned finger lifts where it stayed; otherwise it lifts opposite the release point.
        if (!s.MirrorPinned) s.MirrorPoint = s.PressPoint * 2.0f - p;
        End(MirrorSource, s.MirrorPoint);
        s.MirrorPinned = false;
        return;
    }
    case SDL_KEYUP:
        if ((e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) && s.MirrorPinned) {
            End(MirrorSource, s.MirrorPoint);
            s.MirrorPinned = false;
        }
        return;
    case SDL_FINGERDOWN:
        Begin(int64_t(e.tfinger.fingerId & 0x3fffffffffffffff), FingerPoint(e.tfinger));
        return;
    case SDL_FINGERMOTION:
        MoveTo(int64_t(e.tfinger.fingerId & 0x3fffffffffffffff), FingerPoint(e.tfinger));
        return;
    case SDL_FINGERUP:
        End(int64_t(e.tfinger.fingerId & 0x3fffffffffffffff), FingerPoint(e.tfinger));
        return;
    default:
        return;
    }
}

} // namespace engine
