#pragma once
// The welcome overlay of the shop rooms: shown on the first visit, it hides
// itself when its animation's last event calls OnAnimCompleted.
#include "engine/core/Component.h"

namespace ShopMeta {

class WelcomeScreen : public engine::Component {
public:
    void Show();
    void OnAnimCompleted();
    bool IsShown() const;
};

} // namespace ShopMeta
