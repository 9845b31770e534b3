/*
 * Maps type names and C++ types to TypeInfo records, and calls game methods by name on live
 * objects. Add fills one shared registry, and the TypeInfo lookups then climb from a type to its
 * bases by asking that registry for each next step. TypeRegistry::Invoke combines both for a
 * single call, and BoundEvent::Invoke runs data-bound listeners through it before raising the code
 * event.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/log/Log.h"

#include <set>
#include <unordered_map>

namespace engine {
namespace {
// ByName owns the TypeInfo records. Its nodes stay put when the map rehashes, so the pointers in
// ByType stay valid; erasing an entry would leave them dangling.
struct Registry {
    std::unordered_map<std::string, TypeInfo> ByName;
    std::unordered_map<std::type_index, TypeInfo*> ByType;
    std::set<std::pair<std::string, std::string>> ReportedUnknown;
};
// Built on first use, so static initializers elsewhere can register types in whatever order they
// run.
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

uint64_t NextSubscriptionId() {
    static uint64_t next = 0;
    return ++next;
}

// A base that was named but never registered gives null, which ends the lookup there.
const TypeInfo* TypeInfo::Base() const {
    return BaseType ? TypeRegistry::Of(*BaseType) : nullptr;
}

bool TypeInfo::HasProperty(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->Properties.find(name) != t->Properties.end()) return true;
    return false;
}

// The most derived match wins. The getter casts without a check, so target must really be of this
// type.
std::optional<std::any> TypeInfo::GetProperty(const Object& target, std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (auto it = t->Properties.find(name); it != t->Properties.end()) return it->second.Get(target);
    return std::nullopt;
}

ErasedEvent* TypeInfo::FindStaticEvent(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (auto it = t->StaticEvents.find(name); it != t->StaticEvents.end()) return it->second;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (auto it = t->Methods.find(name); it != t->Methods.end()) return &it->second;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string fullName, std::type_index type) {
    auto& r = R();
    // The key is copied here, which leaves fullName intact for the move below.
    auto [it, inserted] = r.ByName.try_emplace(fullName);
    TypeInfo& info = it->second;
    if (inserted) {
        info.FullName = std::move(fullName);
        info.Type = type;
    } else if (info.Type != type) {
        Log::Error("type name {0} registered twice for different types", info.FullName);
    }
    r.ByType[type] = &info;
    return info;
}

const TypeInfo* TypeRegistry::FindType(std::string_view fullName) {
    auto& r = R();
    auto it = r.ByName.find(std::string(fullName));
    return it == r.ByName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Of(std::type_index type) {
    auto& r = R();
    auto it = r.ByType.find(type);
    return it == r.ByType.end() ? nullptr : it->second;
}

int TypeRegistry::ExecutionOrderOf(std::type_index type) {
    const TypeInfo* info = Of(type);
    return info ? info->ExecutionOrder : 0;
}

bool TypeRegistry::Invoke(Object& target, std::string_view method, const MethodArg& arg) {
    const TypeInfo* info = Of(target);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        std::string typeName = info ? info->FullName : std::string(typeid(target).name());
        // emplace reports true only for a new pair, so a repeated bad call logs once.
        if (R().ReportedUnknown.emplace(typeName, std::string(method)).second)
            Log::Warning("no method \"{0}\" on {1}", method, typeName);
        return false;
    }
    m->Call(target, arg);
    return true;
}

void BoundEvent::Invoke() {
    for (size_t i = 0; i < Listeners.size(); ++i) {
        // Copied because a listener may add others, and the vector could then reallocate under a
        // reference.
        BoundListener l = Listeners[i];
        Object* target = l.Target.Get();
        if (!target || target->IsDestroying()) continue;
        try {
            TypeRegistry::Invoke(*target, l.Method, l.Argument);
        } catch (const std::exception& e) {
            Log::Error("listener {0} threw: {1}", l.Method, e.what());
        } catch (...) {
            Log::Error("listener {0} threw", l.Method);
        }
    }
    Code.Raise();
}

} // namespace engine
