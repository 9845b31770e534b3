#pragma once
// The wheel of fortune's template: a free wheel and a golden mega wheel of
// six coloured slices with their amounts, a pointer at the top, confetti,
// and the turn, mega and no-thanks buttons, seen by its own camera.
#include "engine/core/Template.h"

namespace heist::content::screens {

// Registered by name on first use.
engine::Template SpinnerTemplate();

} // namespace heist::content::screens
