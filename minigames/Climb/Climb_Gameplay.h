#pragma once
// The climb: the level of the index (modulo the list) under this object, its
// beams linked in order, the thief put on the first one, and the index of
// the beam he hangs from.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "minigames/Climb/Climb_Level.h"

#include <vector>

class Climb_Thief;

class Climb_Gameplay : public engine::Component {
public:
    static constexpr const char* NoLevelsError = "Climb_Gameplay: the level list is empty; nothing to climb";

    ~Climb_Gameplay() override;
    void InitGameplay(int levelIndex);

    Climb_Level* CurrentLevel() const { return _currentLevel.Get(); }
    Climb_Holder* CurrentHolder() const;
    Climb_Holder* NextHolder() const;
    // The world position of the next holder's hang point (the thief's when there is none).
    engine::Vector3 NextGrabPoint() const;
    // A jump has landed on the next holder.
    void HolderReached() { ++currentHolderIndex; }
    Climb_Thief* Thief() const;

    // ---- Template data ----
    engine::Ref<Climb_Thief> _thief;
    std::vector<engine::Template> _levels;
    int currentHolderIndex = 0;

private:
    engine::Ref<Climb_Level> _currentLevel;
};
