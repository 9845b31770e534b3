#pragma once
// Stand-in for the Audience Network SDK: the ad layer only initialises it.
// Each call is recorded for the developer and tests.
namespace heist::sdk::audience_network {

class AudienceNetworkAds {
public:
    static void Initialize();
    static bool IsInitialized();
    static int InitializeCount();
    static void Reset();
};

} // namespace heist::sdk::audience_network
