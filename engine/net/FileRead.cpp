/*
 * Forwards the handle's calls to the shared AsyncState; a handle without one reads as not done and
 * not cancelled, has an empty result, and ignores OnComplete and Cancel.
 */
#include "engine/net/FileRead.h"

#include "engine/net/File.h"

namespace engine {

bool FileRead::IsDone() const {
    return _state && _state->Done;
}

const FileResult& FileRead::Result() const {
    static const FileResult empty;
    return _state ? _state->Result : empty;
}

void FileRead::OnComplete(Callback fn) const {
    if (_state) _state->Subscribe(std::move(fn));
}

void FileRead::Cancel() const {
    if (_state) File::Cancel(_state);
}

bool FileRead::IsCancelled() const {
    return _state && _state->Cancelled.load();
}

} // namespace engine
