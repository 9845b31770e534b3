#pragma once
// An empty component that only hosts timed routines (the SDK's delayed work,
// the ad layer's request routines).
#include "engine/core/Component.h"

namespace Tesselark::Quillgate {

class CoroutineRunner : public engine::Component {};

} // namespace Tesselark::Quillgate
