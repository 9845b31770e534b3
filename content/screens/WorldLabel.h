#pragma once
// A bold label standing in a 3D room, tilted back by `pitch` degrees so it
// faces a camera looking down that steeply; `height` is its letters' height
// in world units.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"

#include <string>

namespace heist::content::screens {

engine::TextMesh* WorldLabel(engine::GameObject* parent, const std::string& name, const engine::Vector3& at,
                             float pitch, float height, const engine::Color& color, const std::string& text);

} // namespace heist::content::screens
