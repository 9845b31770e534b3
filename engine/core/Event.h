#pragma once
// Static multicast events. Handlers run in attach order over a snapshot taken
// at the raise, so attaching or detaching during a raise changes only later
// raises, and a one-shot handler may detach itself. A re-entrant raise takes
// its own snapshot and finishes before the outer one goes on. Handlers bound
// to a component are skipped from that component's Destroy call on. A
// throwing handler is logged and the rest still run. A raise allocates
// nothing unless the handler list changed since the last one.
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace engine {

struct Subscription {
    uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
    friend bool operator==(Subscription a, Subscription b) { return a.Id == b.Id; }
};

uint64_t NextSubscriptionId();

// Arguments of a raise, type-erased, for listeners found by name.
using ArgsView = std::span<const std::any>;

// What the type registry knows of an event: attach and detach without its types.
class ErasedEvent {
public:
    virtual ~ErasedEvent() = default;
    virtual Subscription AttachErased(std::function<void(ArgsView)> handler) = 0;
    virtual void Detach(Subscription subscription) = 0;
    virtual bool HasSubscribers() const = 0;
};

namespace detail {
// Identity of a bound member handler, so Detach(component, &T::Method) finds it.
struct MethodKey {
    const std::type_info* Type = nullptr;
    std::array<unsigned char, 16> Bytes{};
    template <class M> static MethodKey Of(M method) {
        static_assert(sizeof(M) <= 16);
        MethodKey k;
        k.Type = &typeid(M);
        std::memcpy(k.Bytes.data(), &method, sizeof(M));
        return k;
    }
    bool operator==(const MethodKey& o) const { return Type == o.Type && Bytes == o.Bytes; }
};
} // namespace detail

template <class... Args> class Event : public ErasedEvent {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Attach(Handler handler) { return Add(std::move(handler), {}, {}); }

    template <class T, class R, class... P> Subscription Attach(T* component, R (T::*method)(P...)) {
        Ref<Object> target(static_cast<Object*>(component));
        return Add([component, method](Args... a) { (component->*method)(a...); }, target,
                   detail::MethodKey::Of(method));
    }

    void Detach(Subscription subscription) override {
        if (!subscription.IsValid()) return;
        Mutate([&](std::vector<Entry>& list) {
            std::erase_if(list, [&](const Entry& e) { return e.Id == subscription.Id; });
        });
    }

    // Removes the last matching binding, as removing a delegate does.
    template <class T, class R, class... P> void Detach(T* component, R (T::*method)(P...)) {
        auto key = detail::MethodKey::Of(method);
        const Object* target = component;
        Mutate([&](std::vector<Entry>& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->Key == key && it->Target.RawSlot() == target->Slot() &&
                    it->Target.RawGeneration() == target->Generation()) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    void Raise(Args... args) {
        if (!_handlers) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = _handlers;
        for (const Entry& e : *snapshot) {
            if (e.Bound && e.Target.IsDestroying()) continue;
            try {
                e.Fn(args...);
            } catch (const std::exception& ex) {
                Log::Error("event handler threw: {0}", ex.what());
            } catch (...) {
                Log::Error("event handler threw");
            }
        }
    }

    bool HasSubscribers() const override {
        if (!_handlers) return false;
        for (auto& e : *_handlers)
            if (!e.Bound || !e.Target.IsDestroying()) return true;
        return false;
    }
    int SubscriberCount() const { return _handlers ? static_cast<int>(_handlers->size()) : 0; }
    void Clear() { _handlers.reset(); }

    Subscription AttachErased(std::function<void(ArgsView)> handler) override {
        return Attach([h = std::move(handler)](Args... a) {
            std::array<std::any, sizeof...(Args)> values{std::any(a)...};
            h(ArgsView(values.data(), values.size()));
        });
    }

private:
    struct Entry {
        uint64_t Id;
        Handler Fn;
        Ref<Object> Target;
        detail::MethodKey Key;
        bool Bound;
    };

    Subscription Add(Handler fn, Ref<Object> target, detail::MethodKey key) {
        Subscription s{NextSubscriptionId()};
        bool bound = !target.IsNull();
        Mutate([&](std::vector<Entry>& list) {
            // Bound handlers whose component is gone are dropped here, off the raise path.
            std::erase_if(list, [](const Entry& e) { return e.Bound && e.Target.IsDestroying(); });
            list.push_back(Entry{s.Id, std::move(fn), target, key, bound});
        });
        return s;
    }

    // Copy-on-write: a raise in progress holds the old list.
    template <class F> void Mutate(F&& change) {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Entry>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Entry>>(*_handlers);
        change(*_handlers);
    }

    std::shared_ptr<std::vector<Entry>> _handlers;
};

// Remembers its last raise: a later Attach hears it at once and stays attached.
template <class... Args> class StickyEvent {
public:
    using Handler = std::function<void(Args...)>;
    Subscription Attach(Handler handler) {
        auto s = _event.Attach(handler);
        if (_last) {
            // The late hearing is a raise like any other: a throw is logged, not passed on.
            try {
                std::apply(handler, *_last);
            } catch (const std::exception& ex) {
                Log::Error("event handler threw: {0}", ex.what());
            } catch (...) {
                Log::Error("event handler threw");
            }
        }
        return s;
    }
    void Detach(Subscription s) { _event.Detach(s); }
    void Raise(Args... args) {
        _last.emplace(args...);
        _event.Raise(args...);
    }
    bool HasRaised() const { return _last.has_value(); }
    void Reset() { _last.reset(); }
    void Clear() {
        _last.reset();
        _event.Clear();
    }
    Event<Args...>& Inner() { return _event; }

private:
    Event<Args...> _event;
    std::optional<std::tuple<std::decay_t<Args>...>> _last;
};

} // namespace engine
