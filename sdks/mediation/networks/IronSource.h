#pragma once
// Stand-in for the ironSource SDK in demand-only mode: the ad layer only
// initialises it with an app key and the formats it serves. Each call is
// recorded for the developer and tests.
#include <string>
#include <vector>

namespace heist::sdk::ironsource {

struct IronSourceAdUnits {
    static inline const std::string REWARDED_VIDEO = "rewardedvideo";
    static inline const std::string INTERSTITIAL = "interstitial";
    static inline const std::string OFFERWALL = "offerwall";
    static inline const std::string BANNER = "banner";
};

class IronSourceAgent {
public:
    struct DemandOnlyInit {
        std::string AppKey;
        std::vector<std::string> AdUnits;
    };

    void initISDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits);

    const std::vector<DemandOnlyInit>& DemandOnlyInits() const { return _inits; }
    void Reset() { _inits.clear(); }

private:
    std::vector<DemandOnlyInit> _inits;
};

class IronSource {
public:
    static IronSourceAgent& Agent();
};

} // namespace heist::sdk::ironsource
