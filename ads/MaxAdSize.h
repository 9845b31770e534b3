#pragma once
// A banner's size: the mediation SDK's own size, so a value passes to it unchanged.
#include "sdks/mediation/MoPubTypes.h"

namespace Tesselark::Quillgate {
using MaxAdSize = heist::sdk::mediation::MaxAdSize;
} // namespace Tesselark::Quillgate
