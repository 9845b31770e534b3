#pragma once
// A banner's size; the members and values of the mediation SDK's own size.
#include <cstdint>

namespace Tesselark::Quillgate {

enum class MaxAdSize : int32_t {
    Width300Height50 = 0,
    Width300Height250 = 1,
    Width320Height50 = 2,
    Width336Height280 = 3,
    Width468Height60 = 4,
    Width728Height90 = 5,
    Width970Height90 = 6,
    Width970Height250 = 7,
    ScreenWidthHeight50 = 8,
    ScreenWidthHeight90 = 9,
    ScreenWidthHeight250 = 10,
    ScreenWidthHeight280 = 11,
};

} // namespace Tesselark::Quillgate
