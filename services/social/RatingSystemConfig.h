#pragma once
// The rating service's authored settings; nothing reads them on Android.
#include <string>

namespace Tesselark::Quillgate {

struct RatingSystemConfig {
    std::string appleAppID;
};

} // namespace Tesselark::Quillgate
