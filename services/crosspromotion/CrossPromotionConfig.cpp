/*
 * Makes the default configuration, taking its build number from the application.
 */
#include "services/crosspromotion/CrossPromotionConfig.h"

#include "engine/app/Application.h"

#include <charconv>

namespace Tesselark::Quillgate {

CrossPromotionConfig CrossPromotionConfig::Default() {
    CrossPromotionConfig config;
    const std::string build = engine::Application::BuildNumber();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(build.data(), build.data() + build.size(), value);
    // The whole string must be a number that fits: "412" gives 412, while "1.2" stops at the dot
    // and leaves BUILD at 0.
    if (error == std::errc() && end == build.data() + build.size()) config.BUILD = value;
    return config;
}

} // namespace Tesselark::Quillgate
