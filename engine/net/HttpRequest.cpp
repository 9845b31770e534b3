/*
 * Forwards each handle call to the shared request state, with a null check standing in for the
 * empty handle.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/Http.h"

namespace engine {

bool HttpRequest::IsDone() const {
    return _state && _state->Done;
}

const HttpResult& HttpRequest::Result() const {
    // Static, so the returned reference outlives the call.
    static const HttpResult empty;
    return _state ? _state->Result : empty;
}

void HttpRequest::OnComplete(Callback fn) const {
    if (_state) _state->Subscribe(std::move(fn));
}

void HttpRequest::Cancel() const {
    if (_state) Http::Cancel(_state);
}

bool HttpRequest::IsCancelled() const {
    return _state && _state->Cancelled.load();
}

} // namespace engine
