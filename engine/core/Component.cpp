/*
 * Answers whether a component is active and what it is called, and passes a changed enabled flag
 * on to the world once the component has awoken.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cxxabi.h>
#include <memory>

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake the first activation pass sees the flag.
    if (_awoken) World::RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

// typeid on *this names the most derived class, not Component. The demangled buffer comes from
// malloc, hence std::free as its deleter; if demangling fails, the raw type name is returned.
std::string Component::TypeName() const {
    if (auto* info = TypeRegistry::Of(typeid(*this))) return info->FullName;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(*this).name());
}

std::string Component::DebugName() const {
    return (_gameObject ? _gameObject->Path() : std::string("<no object>")) + " (" + TypeName() + ")";
}

} // namespace engine
