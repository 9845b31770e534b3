#pragma once
// Relays three moments of a shop button's animations as events. Nothing in
// the game listens to them; they are there for whoever needs to wait on a
// button's show or hide.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ShopButtonAnimatorEvents : public engine::Component {
public:
    engine::Event<> DisableStarted;
    engine::Event<> DisableFinished;
    engine::Event<> EnableFinished;

    // Called by animation events.
    void ShopButtonAnimationsDisableStarted() { DisableStarted.Raise(); }
    void ShopButtonAnimationsDisableFinished() { DisableFinished.Raise(); }
    void ShopButtonAnimationsEnableFinished() { EnableFinished.Raise(); }
};
