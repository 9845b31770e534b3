#pragma once
// Development twin of the rating service (never constructed by the SDK): both
// operations open the plain store page "market://details?id={0}".
#include "services/social/IRatingSystem.h"
#include "services/social/RatingSystemConfig.h"

namespace Tesselark::Quillgate::Development {

class RatingSystem : public IRatingSystem {
public:
    explicit RatingSystem(RatingSystemConfig config) : _config(std::move(config)) {}
    void Rate() override { OpenRatePage(); }
    void OpenRatePage() override;

private:
    RatingSystemConfig _config;
};

} // namespace Tesselark::Quillgate::Development
