#pragma once
// Lays skid marks behind the car on hard steering. A piece starts as a child
// of this controller (it follows the car); a release hands it to the chase
// controller, so it stays on the road, and it is destroyed a second later.
// A piece being laid is released after at most _trailMinLife by a named
// repeating invoke, so a long skid comes in pieces.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class SkidmarkTrailController : public engine::Component {
public:
    static constexpr const char* ReleaseInvokeName = "ReleaseInvokeReleaseSkidmark";

    void NewSkidmark();
    void ReleaseSkidmark();
    void ReleaseInvokeReleaseSkidmark() { ReleaseSkidmark(); }

    bool HasSkidmark() const { return _hasSkidmark; }
    engine::GameObject* CurrentSkidmark() const { return _currentSkidmark.Get(); }

    void OnDestroy() override { CancelInvoke(ReleaseInvokeName); }

    // ---- Template data ----
    engine::Template _skidmarkTemplate;
    float _trailMinLife = 1.0f;

private:
    engine::Ref<engine::GameObject> _currentSkidmark;
    bool _hasSkidmark = false;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
