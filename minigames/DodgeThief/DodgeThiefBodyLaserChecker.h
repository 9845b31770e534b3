#pragma once
// A trigger on a limb. Staying in a safe zone (a collider tagged "Target")
// while unmarked and outside any death zone raises OnSafe, and only then
// marks it: the limb counts the checkers already marked, so the one that
// has just arrived is not among them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefBodyPartBehaviour;

class DodgeThiefBodyLaserChecker : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr const char* SafeZoneTag = "Target";

    void OnTriggerStay(engine::Collider* other) override;

    engine::Ref<DodgeThiefBodyPartBehaviour> BodyPartBehaviour;
    // Marked safe from the start, as after every landing: only a death zone unmarks it.
    bool IsSafeArea = true;
    bool IsOnDeathZone = false;
    engine::Event<> OnSafe;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
