/*
 * Folds the enabled groups from an object up through its ancestors into one alpha or one
 * permission; with no group the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {
template <class F> void Walk(const GameObject* object, F&& visit) {
    for (const GameObject* g = object; g; g = g->Parent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->Enabled() || group->IsDestroying()) continue;
            visit(*group);
            // The walk stops only after this object's remaining components are visited, so another
            // group on the same object still counts, whatever their order.
            if (group->IgnoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1.0f;
    Walk(object, [&](const CanvasGroup& g) { a *= g.Alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    Walk(object, [&](const CanvasGroup& g) { ok = ok && g.Interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    Walk(object, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts; });
    return ok;
}

} // namespace engine::ui
