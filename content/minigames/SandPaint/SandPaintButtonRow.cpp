/*
 * Collects the active children that have a RectTransform and spaces them evenly around x = 0, in
 * child order.
 */
#include "content/minigames/SandPaint/SandPaintButtonRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace heist::content::sandpaint {

void SandPaintButtonRow::Apply() {
    std::vector<engine::RectTransform*> buttons;
    engine::GameObject* row = GetGameObject();
    for (int i = 0; i < row->ChildCount(); ++i) {
        auto* child = row->GetChild(i);
        auto* rect = child ? dynamic_cast<engine::RectTransform*>(child->GetTransform()) : nullptr;
        if (rect && child->ActiveSelf()) buttons.push_back(rect);
    }
    // Must come before size() - 1, which is unsigned and would wrap at zero.
    if (buttons.empty()) return;
    // Three buttons 200 apart start at -200 and land on -200, 0 and 200.
    float start = -Spacing * float(buttons.size() - 1) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Vector2 at{start + Spacing * float(i), 0};
        if (buttons[i]->AnchoredPosition() != at) buttons[i]->SetAnchoredPosition(at);
    }
}

} // namespace heist::content::sandpaint
