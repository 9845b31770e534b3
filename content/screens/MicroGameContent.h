#pragma once
// The micro games' templates, one per kind the level orders name: the
// wheel of fortune (SpinnerContent.h), the gift box (3D, its lid flies off), the
// item pop on plates that slide in (2D for characters, on a 3D table for
// items) and the buy offer (2D for items, 3D for characters), each with its
// camera, canvas, two buttons, picture, name and price labels and an
// unscaled animator whose closing clips raise "Finish".
#include "engine/core/Template.h"
#include "game/Managers/MicroGameTypes.h"

#include <string>
#include <vector>

namespace heist::content::screens {

std::string MicroGameTemplateName(Managers::MicroGameTypes kind);
// The templates for the micro-game runner, in kind order; each registered by name.
std::vector<engine::Template> MicroGameTemplates();

} // namespace heist::content::screens
