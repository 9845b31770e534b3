#pragma once
// The root of a level template: its beams in climbing order. The holder
// after the last is the first again; an index outside the list, or an empty
// list, gives no holder.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/Climb/Climb_Holder.h"

#include <vector>

class Climb_Level : public engine::Component {
public:
    Climb_Holder* CurrentHolder(int index) const {
        if (index < 0 || size_t(index) >= _holders.size()) return nullptr;
        return _holders[size_t(index)].Get();
    }
    Climb_Holder* NextHolder(int index) const {
        if (_holders.empty() || index < 0) return nullptr;
        return _holders[(size_t(index) + 1) % _holders.size()].Get();
    }
    int HolderCount() const { return int(_holders.size()); }

    std::vector<engine::Ref<Climb_Holder>> _holders;
};
