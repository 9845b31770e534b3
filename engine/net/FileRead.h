#pragma once
#include "engine/net/AsyncState.h"
#include "engine/net/FileResult.h"

#include <functional>
#include <memory>

namespace engine {

// A cheap shared handle to one File::ReadAsync; same promises as HttpRequest:
// main thread only, callbacks run from MainThreadQueue::Drain and never
// inline, a cancelled read never delivers.
class FileRead {
public:
    using Callback = std::function<void(const FileResult&)>;

    FileRead() = default;

    bool Valid() const { return _state != nullptr; }
    bool IsDone() const;
    // An empty FileResult until IsDone.
    const FileResult& Result() const;
    void OnComplete(Callback fn) const;
    void Cancel() const;
    bool IsCancelled() const;

private:
    friend class File;
    using State = detail::AsyncState<FileResult>;
    explicit FileRead(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace engine
