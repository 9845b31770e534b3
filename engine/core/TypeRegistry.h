#pragma once
// Types by their full names ("Managers.LevelManager", nested with "+"), with
// their base, execution order, public properties, static events and methods
// taking at most one argument. Outside code (the services SDK, animation
// events, data-bound listeners) reaches game code through it by name.
// Lookups are exact and case-sensitive.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>

namespace engine {

// The argument a data-bound call carries: none, int, float, string, bool or an object.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

enum class ArgKind { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    ArgKind Kind = ArgKind::None;
    std::function<void(Object&, const MethodArg&)> Call;
};

struct PropertyInfo {
    std::function<std::any(const Object&)> Get;
};

class TypeInfo {
public:
    std::string FullName;
    std::type_index Type = typeid(void);
    std::optional<std::type_index> BaseType;
    int ExecutionOrder = 0;
    std::map<std::string, PropertyInfo, std::less<>> Properties;
    std::map<std::string, ErasedEvent*, std::less<>> StaticEvents;
    std::map<std::string, MethodInfo, std::less<>> Methods;

    const TypeInfo* Base() const;
    // These look through the bases too.
    bool HasProperty(std::string_view name) const;
    std::optional<std::any> GetProperty(const Object& target, std::string_view name) const;
    ErasedEvent* FindStaticEvent(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.BaseType = std::type_index(typeid(B));
        return *this;
    }
    TypeBuilder& Order(int executionOrder) {
        _info.ExecutionOrder = executionOrder;
        return *this;
    }
    template <class R> TypeBuilder& Property(std::string name, R (T::*getter)() const) {
        _info.Properties[std::move(name)] = PropertyInfo{
            [getter](const Object& o) -> std::any { return std::any((static_cast<const T&>(o).*getter)()); }};
        return *this;
    }
    TypeBuilder& StaticEvent(std::string name, ErasedEvent& event) {
        _info.StaticEvents[std::move(name)] = &event;
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        _info.Methods[std::move(name)] =
            MethodInfo{ArgKind::None, [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); }};
        return *this;
    }
    template <class A> TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        MethodInfo m;
        if constexpr (std::is_same_v<D, int>)
            m.Kind = ArgKind::Int;
        else if constexpr (std::is_same_v<D, float>)
            m.Kind = ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string>)
            m.Kind = ArgKind::String;
        else if constexpr (std::is_same_v<D, bool>)
            m.Kind = ArgKind::Bool;
        else
            m.Kind = ArgKind::Object;
        m.Call = [fn](Object& o, const MethodArg& arg) {
            T& self = static_cast<T&>(o);
            if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                          std::is_same_v<D, std::string>) {
                if (auto* v = std::get_if<D>(&arg))
                    (self.*fn)(*v);
                else
                    (self.*fn)(D{});
            } else {
                // An object argument: a pointer to some Object subtype.
                using P = std::remove_pointer_t<D>;
                P* p = nullptr;
                if (auto* r = std::get_if<Ref<Object>>(&arg)) p = dynamic_cast<P*>(r->Get());
                (self.*fn)(p);
            }
        };
        _info.Methods[std::move(name)] = std::move(m);
        return *this;
    }

private:
    TypeInfo& _info;
};

class TypeRegistry {
public:
    template <class T> static TypeBuilder<T> Register(std::string fullName) {
        return TypeBuilder<T>(Add(std::move(fullName), typeid(T)));
    }
    static const TypeInfo* FindType(std::string_view fullName);
    static const TypeInfo* Of(std::type_index type);
    static const TypeInfo* Of(const Object& object) { return Of(typeid(object)); }
    static int ExecutionOrderOf(std::type_index type);

    // Calls a registered method on the target by name. An unknown name logs
    // once per (type, name) and returns false.
    static bool Invoke(Object& target, std::string_view method, const MethodArg& arg = {});

private:
    static TypeInfo& Add(std::string fullName, std::type_index type);
};

// Listeners set up in data (target, method name, constant argument), run in
// data order before the listeners added in code. Dead targets are skipped.
struct BoundListener {
    Ref<Object> Target;
    std::string Method;
    MethodArg Argument;
};

class BoundEvent {
public:
    std::vector<BoundListener> Listeners;
    Event<> Code;

    void AddListener(BoundListener listener) { Listeners.push_back(std::move(listener)); }
    Subscription AddListener(std::function<void()> fn) { return Code.Attach(std::move(fn)); }
    void RemoveListener(Subscription s) { Code.Detach(s); }
    void Invoke();
};

} // namespace engine
