#pragma once
// What the SDK is initialised with: one ad unit of the app, a log level, the
// legitimate-interest switch and the mediated networks with their settings.
// Predefined networks come from the factories below; any other network is
// generic and named by its adapter configuration class.
#include "sdks/mediation/MoPubTypes.h"

#include <map>
#include <string>
#include <vector>

namespace heist::sdk::mediation {

struct MediatedNetwork {
    // The predefined network's name, or empty for a generic one.
    std::string Name;
    std::string AdapterConfigurationClassName;
    // Settings the adapter reads at initialisation (ids, keys).
    std::map<std::string, std::string> NetworkConfiguration;
    // Settings sent with every request through this network.
    std::map<std::string, std::string> MediationSettings;

    bool IsPredefined() const { return !Name.empty(); }

    // The adapter of the game-id video network, which has no predefined entry.
    static constexpr const char* VideoNetworkAdapterConfigurationClassName =
        "com.mopub.mobileads.GameIdVideoAdapterConfiguration";

    static MediatedNetwork AdMob();
    static MediatedNetwork IronSource();
    static MediatedNetwork Vungle();
    static MediatedNetwork Tapjoy();
    static MediatedNetwork Generic(std::string adapterConfigurationClassName);
};

struct SdkConfiguration {
    std::string AdUnitId;
    mediation::LogLevel LogLevel = mediation::LogLevel::None;
    bool AllowLegitimateInterest = false;
    std::vector<MediatedNetwork> MediatedNetworks;
};

} // namespace heist::sdk::mediation
