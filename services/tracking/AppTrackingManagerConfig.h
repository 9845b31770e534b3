#pragma once
// The attribution tracker's authored settings: the app token and the event
// tokens of the ad events and of the consent-change event.
#include <string>

namespace Tesselark::Quillgate {

struct AppTrackingManagerConfig {
    std::string appToken;
    std::string interstitialEventId;
    std::string interstitialOppEventId;
    std::string rewardedEventId;
    std::string rewardedOppEventId;
    std::string ucsId;
};

} // namespace Tesselark::Quillgate
