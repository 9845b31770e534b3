#pragma once
// The small value types of the mediation SDK's calls: banner positions and
// sizes (the ad layer names these same enums), the SDK's log level, rewards,
// consent states and the three ad formats.
#include <cstdint>
#include <string>
#include <string_view>

namespace heist::sdk::mediation {

enum class AdPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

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

enum class LogLevel : int32_t { Debug = 20, Info = 30, None = 70 };

enum class ConsentStatus : int32_t {
    Unknown = 0,
    Denied = 1,
    DoNotTrack = 2,
    PotentialWhitelist = 3,
    Consented = 4
};

enum class AdFormat { Banner, Interstitial, Rewarded };
// "banner", "interstitial", "rewarded": the names ad scripts use.
std::string_view FormatName(AdFormat format);

struct Reward {
    std::string Label;
    int Amount = 0;
    friend bool operator==(const Reward&, const Reward&) = default;
};

} // namespace heist::sdk::mediation
