#pragma once
// Whether a press at a screen point reaches an object (or one under it)
// first. A floating bubble over the level takes presses ahead of it; a
// person sees it and waits for it to drift off, or presses elsewhere, and
// so do the scripted players.
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace heist::content {

bool PressReaches(const engine::Vector2& screenPoint, const engine::GameObject* target);

} // namespace heist::content
