#pragma once
// Base of everything that lives in a scene. Each object holds a slot in the
// object table; a Ref names the slot and its generation, so a handle to a
// freed object answers "gone" instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the Destroy call (or the destroy of an ancestor) until freed.
    bool IsDestroying() const { return _destroying; }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    // Unique for the process lifetime: slot and generation packed.
    uint64_t InstanceId() const { return (uint64_t(_generation) << 32) | _slot; }

    // Name used in logs: the object's name, and for components the type as well.
    virtual std::string DebugName() const = 0;

    // Destroy is deferred to the destroy phase; a delay waits that many scaled seconds first.
    static void Destroy(Object* target, float delaySeconds = 0.0f);

    // Hooks other engine modules use to drop what they keep for an object at
    // its Destroy call (tweens, routines). Called in registration order.
    using DestroyHook = void (*)(Object&);
    static void AddDestroyHook(DestroyHook hook);

protected:
    friend class World;
    friend struct WorldInternals;
    bool _destroying = false;

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// The slot table behind Ref.
class ObjectTable {
public:
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static void Register(Object& object, uint32_t& slot, uint32_t& generation);
    static void Unregister(uint32_t slot);
    static size_t LiveCount();
};

} // namespace engine
