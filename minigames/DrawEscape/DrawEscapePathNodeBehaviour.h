#pragma once
// Marks a path node: a trigger on the floor tagged "Target" that a drawing
// collects when it passes over it. The node carries no behaviour of its own.
#include "engine/core/Component.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapePathNodeBehaviour : public engine::Component {
public:
    static constexpr const char* NodeTag = "Target";
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
