#pragma once
// Where a banner sits: the mediation SDK's own position, so a value passes to it unchanged.
#include "sdks/mediation/MoPubTypes.h"

namespace Tesselark::Quillgate {
using AdPosition = heist::sdk::mediation::AdPosition;
} // namespace Tesselark::Quillgate
