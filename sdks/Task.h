#pragma once
// A small asynchronous result for the SDK stand-ins, shaped like the tasks the
// real SDKs hand back: it ends once, completed, faulted or cancelled, and its
// continuations run on the main thread in a later queue phase, never inside
// the call that ended it or the call that added them. Main thread only.
#include "engine/sync/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace heist::sdk {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

template <class T = void> class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    // Declared before Source names it (clang wants it then; the definition is below).
    struct State;

public:
    using Continuation = std::function<void(const Task&)>;

    Task() = default;

    TaskStatus Status() const { return _state ? _state->Status : TaskStatus::Canceled; }
    // Ended, in any of the three ways.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // Why it faulted; empty otherwise.
    const std::string& Error() const {
        static const std::string none;
        return _state ? _state->Error : none;
    }
    // The value of a completed task; the type's default otherwise.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        static const U none{};
        return _state && _state->Status == TaskStatus::Completed ? _state->Value : none;
    }

    void ContinueWithOnMainThread(Continuation fn) const {
        if (!fn) return;
        if (!_state) {
            engine::MainThreadQueue::Post([fn = std::move(fn)] { fn(Task()); });
            return;
        }
        if (_state->Status == TaskStatus::Running) {
            _state->Continuations.push_back(std::move(fn));
            return;
        }
        engine::MainThreadQueue::Post([task = *this, fn = std::move(fn)] { fn(task); });
    }

    // The producing side.
    class Source {
    public:
        Source() : _state(std::make_shared<State>()) {}
        Task GetTask() const { return Task(_state); }
        bool IsEnded() const { return _state->Status != TaskStatus::Running; }
        template <class U = T>
        requires(!std::is_void_v<U>) void SetResult(U value) const {
            if (IsEnded()) return;
            _state->Value = std::move(value);
            End(TaskStatus::Completed, {});
        }
        template <class U = T>
        requires std::is_void_v<U>
        void SetResult() const { End(TaskStatus::Completed, {}); }
        void SetException(std::string error) const { End(TaskStatus::Faulted, std::move(error)); }
        void SetCanceled() const { End(TaskStatus::Canceled, {}); }

    private:
        void End(TaskStatus status, std::string error) const {
            if (IsEnded()) return;
            _state->Status = status;
            _state->Error = std::move(error);
            auto list = std::move(_state->Continuations);
            _state->Continuations.clear();
            Task task(_state);
            for (auto& fn : list)
                engine::MainThreadQueue::Post([task, fn = std::move(fn)] { fn(task); });
        }
        std::shared_ptr<typename Task::State> _state;
    };

    static Task FromResult(Stored value = Stored{}) {
        Source s;
        if constexpr (std::is_void_v<T>)
            s.SetResult();
        else
            s.SetResult(std::move(value));
        return s.GetTask();
    }
    static Task FromError(std::string error) {
        Source s;
        s.SetException(std::move(error));
        return s.GetTask();
    }

private:
    struct State {
        TaskStatus Status = TaskStatus::Running;
        std::string Error;
        Stored Value{};
        std::vector<Continuation> Continuations;
    };
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace heist::sdk
