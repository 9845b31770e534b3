#pragma once
// A generation-checked weak handle to a scene object. Get() returns null once
// the object has been freed; operator-> on a dead handle logs once and throws,
// which the frame loop catches and logs with the callback that did it.
#include "engine/core/Object.h"

#include <stdexcept>
#include <type_traits>

namespace engine {

struct DeadReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void ReportDeadReference(const char* typeName);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            _slot = o->Slot();
            _generation = o->Generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {
        if (!other.Get()) {
            _slot = other.RawSlot();
            _generation = other.RawGeneration();
        }
    }

    T* Get() const {
        Object* o = ObjectTable::Lookup(_slot, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = Get();
        if (!p) {
            if (!_reported) {
                _reported = true;
                ReportDeadReference(typeid(T).name());
            }
            throw DeadReference("dead reference");
        }
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Alive until the destroy phase frees the target.
    bool IsAlive() const { return Get() != nullptr; }
    // True from the Destroy call on (and once freed).
    bool IsDestroying() const {
        T* p = Get();
        return !p || static_cast<const Object*>(p)->IsDestroying();
    }
    // Alive and not being destroyed: what most callers mean by "still there".
    bool IsUsable() const { return !IsDestroying(); }
    bool IsNull() const { return _generation == 0; }
    void Reset() { _slot = _generation = 0; }

    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    uint32_t RawSlot() const { return _slot; }
    uint32_t RawGeneration() const { return _generation; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    mutable bool _reported = false;
};

} // namespace engine
