#pragma once
// A one-time notification: handlers attached before it happens are stored
// and called in attach order when it is raised; a handler attached after it
// happened is called at once and not stored. Raised at most once.
#include "engine/core/Event.h"

#include <functional>

namespace Tesselark::Quillgate::Scripts {

class LateJoinEvent {
public:
    engine::Subscription Attach(std::function<void()> handler) {
        if (!handler) return {};
        if (_raised) {
            handler();
            return {};
        }
        return _event.Attach(std::move(handler));
    }
    // Bound to a component: dropped when that component is destroyed.
    template <class T> engine::Subscription Attach(T* component, void (T::*method)()) {
        if (_raised) {
            (component->*method)();
            return {};
        }
        return _event.Attach(component, method);
    }
    void Detach(engine::Subscription subscription) { _event.Detach(subscription); }
    template <class T> void Detach(T* component, void (T::*method)()) { _event.Detach(component, method); }

    bool HasRaised() const { return _raised; }
    void Raise() {
        if (_raised) return;
        _raised = true;
        _event.Raise();
        _event.Clear();
    }
    void Reset() {
        _raised = false;
        _event.Clear();
    }

private:
    bool _raised = false;
    engine::Event<> _event;
};

} // namespace Tesselark::Quillgate::Scripts
