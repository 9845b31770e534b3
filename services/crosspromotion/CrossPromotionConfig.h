#pragma once
// The cross-promotion service's configuration asset. The credentials are
// authored per game and ship empty; the secret is never logged or shown.
#include <cstdint>
#include <string>

namespace Tesselark::Quillgate {

class CrossPromotionConfig {
public:
    std::string API_KEY;
    std::string API_SECRET;
    int32_t BUILD = 0;

    // Empty credentials and this build's number (0 when it is not a number).
    static CrossPromotionConfig Default();
};

} // namespace Tesselark::Quillgate
