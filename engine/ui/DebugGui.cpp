/*
 * Queues labels in one shared list that grows until Clear empties it, so the list must be read
 * before it is cleared.
 */
#include "engine/ui/DebugGui.h"

namespace engine::ui {
namespace {
std::vector<DebugLabel>& L() {
    static std::vector<DebugLabel> labels;
    return labels;
}
} // namespace

void DebugGui::Label(const Rect& rect, std::string text, int size, const engine::Color& color) {
    L().push_back(DebugLabel{rect, std::move(text), size, color});
}
const std::vector<DebugLabel>& DebugGui::Pending() {
    return L();
}
void DebugGui::Clear() {
    L().clear();
}

} // namespace engine::ui
