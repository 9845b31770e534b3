#include "engine/core/Object.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* Ptr = nullptr;
    uint32_t Generation = 0;
};

struct Table {
    // Slot 0 stays empty so a zeroed Ref is null.
    std::vector<Slot> Slots{Slot{}};
    std::vector<uint32_t> Free;
    size_t Live = 0;
};

// Never destroyed: a Ref held by a static may be read by its destructor at
// exit, after any other static could have gone.
Table& T() {
    static Table* t = new Table;
    return *t;
}

std::vector<Object::DestroyHook>& Hooks() {
    static auto* hooks = new std::vector<Object::DestroyHook>;
    return *hooks;
}

} // namespace

Object::Object() {
    ObjectTable::Register(*this, _slot, _generation);
}
Object::~Object() {
    ObjectTable::Unregister(_slot);
}

void Object::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (delaySeconds > 0)
        World::ScheduleDestroy(*target, delaySeconds);
    else
        World::MarkDestroying(*target);
}

void Object::AddDestroyHook(DestroyHook hook) {
    for (auto h : Hooks())
        if (h == hook) return;
    Hooks().push_back(hook);
}

void RunDestroyHooks(Object& o) {
    for (auto h : Hooks())
        h(o);
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
    auto& t = T();
    if (generation == 0 || slot >= t.Slots.size()) return nullptr;
    const Slot& s = t.Slots[slot];
    return s.Generation == generation ? s.Ptr : nullptr;
}

void ObjectTable::Register(Object& object, uint32_t& slot, uint32_t& generation) {
    auto& t = T();
    if (!t.Free.empty()) {
        slot = t.Free.back();
        t.Free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.Slots.size());
        t.Slots.push_back(Slot{});
    }
    Slot& s = t.Slots[slot];
    // Generations start at 1 and skip 0 on wrap: 0 means "null".
    if (++s.Generation == 0) s.Generation = 1;
    s.Ptr = &object;
    generation = s.Generation;
    ++t.Live;
}

void ObjectTable::Unregister(uint32_t slot) {
    auto& t = T();
    if (slot == 0 || slot >= t.Slots.size()) return;
    Slot& s = t.Slots[slot];
    if (!s.Ptr) return;
    s.Ptr = nullptr;
    // Bumped on free too, so every Ref to the old occupant fails at once.
    if (++s.Generation == 0) s.Generation = 1;
    t.Free.push_back(slot);
    --t.Live;
}

size_t ObjectTable::LiveCount() {
    return T().Live;
}

void ReportDeadReference(const char* typeName) {
    Log::Error("a reference to a destroyed object was used ({0})", typeName);
}

} // namespace engine
