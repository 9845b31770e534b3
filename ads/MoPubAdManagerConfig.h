#pragma once
// The ad units of one platform, per format, authored with the game. The ad
// layer works on the first unit of each list; remote configuration may
// replace the first id of the interstitial, rewarded and banner lists.
#include <string>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate {

class MoPubAdManagerConfig {
public:
    struct AdInfo {
        std::string name; // a label
        std::string id;   // the mediation SDK's ad-unit id
        AdInfo(std::string name_, std::string id_) : name(std::move(name_)), id(std::move(id_)) {}
        friend bool operator==(const AdInfo&, const AdInfo&) = default;
    };

    std::vector<AdInfo> InterstitialAdUnits;
    std::vector<AdInfo> RewardedAdUnits;
    std::vector<AdInfo> RichMediaAdUnits;
    std::vector<AdInfo> BannerAdUnits;
};

} // namespace Tesselark::Quillgate
