/*
 * Compares its own parent with that of _root on enabling and moves only if they differ, so
 * repeated enables are harmless.
 */
#include "screens/Popups/InnerPopupParticleHandler.h"

#include "engine/core/GameObject.h"

namespace UI::Popups {

void InnerPopupParticleHandler::OnEnable() {
    engine::Transform* root = _root.Get();
    if (!root) return;
    engine::GameObject* target = root->GetGameObject()->Parent();
    if (target && target != GetGameObject()->Parent()) GetGameObject()->SetParent(target, true);
}

} // namespace UI::Popups
