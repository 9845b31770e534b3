#pragma once
// Where a banner sits; the members and values of the mediation SDK's own
// position, so a value passes to it unchanged.
#include <cstdint>

namespace Tesselark::Quillgate {

enum class AdPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

} // namespace Tesselark::Quillgate
