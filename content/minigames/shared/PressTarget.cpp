/*
 * Answers whether a press at a point would land on a given object, by following the event system's
 * own choice of handler.
 */
#include "content/minigames/shared/PressTarget.h"

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"

#include <vector>

namespace heist::content {

bool PressReaches(const engine::Vector2& screenPoint, const engine::GameObject* target) {
    if (!target) return false;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(screenPoint, hits);
    // Only the first valid hit decides; each path after it returns, so anything in front blocks
    // the target.
    for (auto& hit : hits) {
        if (!hit.IsValid()) continue;
        // The press goes to the first hit's handler, as the event system picks it.
        engine::GameObject* handler =
            engine::EventSystem::FindHandler(engine::PointerEventKind::Down, hit.Object());
        // Click handlers count only when nothing takes the press down.
        if (!handler)
            handler = engine::EventSystem::FindHandler(engine::PointerEventKind::Click, hit.Object());
        if (!handler) return false;
        return handler == target || handler->GetTransform()->IsChildOf(target->GetTransform());
    }
    return false;
}

} // namespace heist::content
