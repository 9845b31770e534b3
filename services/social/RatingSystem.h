#pragma once
// The production rating service. Rate runs the in-app review request as a
// timed routine on the SDK's main object; on Android it waits one frame and
// does nothing else, so the store page is never opened by the rate button.
#include "services/social/IRatingSystem.h"
#include "services/social/RatingSystemConfig.h"

#include <string>

namespace Tesselark::Quillgate::Production {

class RatingSystem : public IRatingSystem {
public:
    explicit RatingSystem(RatingSystemConfig config) : _config(std::move(config)) {}
    void Rate() override;
    void OpenRatePage() override;
    const RatingSystemConfig& Config() const { return _config; }

    // "market://details?id={0}&reviewId=0" with the package identifier.
    static std::string StorePageLink();

private:
    RatingSystemConfig _config;
};

} // namespace Tesselark::Quillgate::Production
