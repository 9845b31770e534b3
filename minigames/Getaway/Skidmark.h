#pragma once
// One piece of skid mark. Released, it lies on the road one more second and
// is destroyed; its routine dies with it.
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class Skidmark : public engine::Component {
public:
    static constexpr float ReleasedLifeSeconds = 1.0f;

    void Release();
    bool IsReleased() const { return _released; }

private:
    engine::Routine OnReleased();

    bool _released = false;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
