#pragma once
// Switches a UI subtree together: Alpha multiplies the graphics' alpha,
// Interactable false makes its buttons non-interactable, BlocksRaycasts false
// lets pointer rays through its graphics. Groups multiply down the tree
// unless IgnoreParentGroups. A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The combined effect of the groups on an object and its ancestors.
    static float AlphaOf(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

} // namespace engine::ui
