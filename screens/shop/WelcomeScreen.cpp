/*
 * Switches the overlay's whole game object on and off, so its active state is the only record
 * kept.
 */
#include "screens/shop/WelcomeScreen.h"

#include "engine/core/GameObject.h"

namespace ShopMeta {

void WelcomeScreen::Show() {
    GetGameObject()->SetActive(true);
}

void WelcomeScreen::OnAnimCompleted() {
    GetGameObject()->SetActive(false);
}

bool WelcomeScreen::IsShown() const {
    return GetGameObject()->ActiveInHierarchy();
}

} // namespace ShopMeta
